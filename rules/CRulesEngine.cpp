/*
 * Judges plays, keeps the local hand and the running trick, and works out what each seat pays at
 * the end. Analyse turns cards into groups, joining equal cards and then neighbouring values of
 * equal count, and the shape tests read only those groups. SetRecvCards stores each play for the
 * next legality test and HandOver then tells the listeners whose turn it is. Seat 0 is the local
 * player, and -1 marks a seat that has not passed or a trick without a play. StartOneTrick clears
 * the trick's record and must come before its plays.
 */
#include "rules/CRulesEngine.h"

#include <algorithm>

namespace {

// Rank order, lowest first: 3 to K, A, 2, small joker, big joker. -1 for a value outside it.
int RankOf(int value)
{
    // 3 becomes 0 and the ace, 14, becomes 11, which leaves 12 for the 2 and 13 and 14 for the
    // jokers.
    if (value >= 3 && value <= 14)
        return value - 3;
    switch (value) {
    case 2: return 12;
    case 17: return 13;
    case 18: return 14;
    default: return -1;
    }
}

bool RanksAbove(int value1, int value2)
{
    const int rank1 = RankOf(value1);
    // An unknown value beats nothing, yet any known value beats it. Equal ranks do not beat each
    // other.
    return rank1 >= 0 && rank1 > RankOf(value2);
}

bool IsJoker(const card& c) { return c.m_nValue == 17 || c.m_nValue == 18; }

void SetNeighbours(CardGroup& g)
{
    // A 2 can stand between an ace counted low and a 3, so its neighbours are 14 and 3, though by
    // rank it lies above the ace.
    switch (g.m_nValue) {
    case 2: g.m_nPrevValue = 14; g.m_nNextValue = 3; break;
    case 14: g.m_nPrevValue = 13; g.m_nNextValue = 2; break;
    default: g.m_nPrevValue = g.m_nValue - 1; g.m_nNextValue = g.m_nValue + 1; break;
    }
}

CardGroup GroupOf(const card& c)
{
    // m_nRun counts the further values joined to the first, so a lone value has 0 and five in a
    // row have 4.
    CardGroup g{c.m_nColor, c.m_nValue, 1, 0, 0, 0};
    SetNeighbours(g);
    return g;
}

bool IsNeighbourOf(int value, const CardGroup& g) { return value == g.m_nPrevValue || value == g.m_nNextValue; }

// A lone ace does not count here; it is still free to go below a 2.
bool EndsInAce(const CardGroup& g) { return g.m_nValue == 14 && g.m_nRun >= 1; }

void RemoveFirst(std::vector<card>& cards, const card& c)
{
    // Takes out one copy per call, so duplicates in the hand survive, and a card that is not there
    // is ignored.
    const auto it = std::find(cards.begin(), cards.end(), c);
    if (it != cards.end())
        cards.erase(it);
}

} // namespace

bool CRulesEngine::CardBeats(int, int value1, int, int value2) { return RanksAbove(value1, value2); }

// The groups must not be empty; IsPlayHigher checks that before calling.
int16_t CRulesEngine::FirstGroupValue(const Groups& groups) { return static_cast<int16_t>(groups.front().m_nValue); }

bool CRulesEngine::IsPlayHigher(const Groups& a, const Groups& b)
{
    return !a.empty() && !b.empty() && RanksAbove(FirstGroupValue(a), FirstGroupValue(b));
}

bool CRulesEngine::IsHigherValue(const CardGroup& a, const CardGroup& b) { return RanksAbove(a.m_nValue, b.m_nValue); }

// The lowest value is the top value less the run: 2 to 6 gives 6 - 4 = 2. A run A-2-3 gives 3 - 2
// = 1 and does not match, because its ace already lies below the 2.
bool CRulesEngine::StartsAtTwo(const CardGroup& g) { return g.m_nValue - g.m_nRun == 2; }

bool CRulesEngine::AreAdjacent(const CardGroup& g, const CardGroup& h)
{
    // Jokers never take part in a run, although 17 and 18 are consecutive numbers.
    if (g.m_nValue >= 17 || h.m_nValue >= 17)
        return false;
    // No run wraps K-A-2.
    if (EndsInAce(g) && StartsAtTwo(h))
        return false;
    if (StartsAtTwo(g) && EndsInAce(h))
        return false;
    // Asked both ways, since either group may be the lower one, and a run knows the values just
    // below and above it.
    return IsNeighbourOf(g.m_nValue, h) || IsNeighbourOf(h.m_nValue, g);
}

bool CRulesEngine::CanJoin(const CardGroup& g, const CardGroup& h)
{
    return (g.m_nCount == h.m_nCount && AreAdjacent(g, h)) || g.m_nValue == h.m_nValue;
}

// Folds h into g; h itself is left for the caller to erase. The two must satisfy CanJoin, or the
// run and neighbours computed here describe no real group.
void CRulesEngine::MergeGroup(CardGroup& g, const CardGroup& h)
{
    if (g.m_nValue == h.m_nValue) {
        g.m_nCount += h.m_nCount;
        g.m_nColor = h.m_nColor;
        SetNeighbours(g);
        return;
    }
    // A group covers m_nRun + 1 values, so joining 5-6 (run 1) with 7 (run 0) gives 1 + 0 + 1 = 2,
    // three values.
    g.m_nRun += h.m_nRun + 1;
    if (g.m_nValue == 2 || h.m_nValue == 2) {
        const CardGroup two = g.m_nValue == 2 ? g : h;
        const CardGroup partner = g.m_nValue == 2 ? h : g;
        if (partner.m_nValue == 14) {
            // A-2 counts the ace low, so the run can only grow upward.
            g.m_nValue = 2;
            g.m_nColor = two.m_nColor;
            g.m_nPrevValue = 0;
            g.m_nNextValue = 3;
        } else {
            // The run is named by the partner's top, not by the 2, which would otherwise outrank
            // it: 2-3-4-5-6 has value 6.
            g.m_nValue = partner.m_nValue;
            g.m_nColor = partner.m_nColor;
            g.m_nPrevValue = 14;
            g.m_nNextValue = partner.m_nValue + 1;
        }
        return;
    }
    // The higher value names the run, and its colour goes with it.
    if (!IsHigherValue(g, h)) {
        g.m_nValue = h.m_nValue;
        g.m_nColor = h.m_nColor;
    }
    // For 5-6-7 this is 7 - 2 - 1 = 4, one below the lowest value.
    g.m_nPrevValue = g.m_nValue - g.m_nRun - 1;
    g.m_nNextValue = g.m_nValue + 1;
}

// Keeps at most one group per value in the list, so a single merge is enough. The merge reads *it
// and must therefore come before the erase.
void CRulesEngine::AddGroup(CardGroup& g, Groups& list)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const CardGroup& h) { return h.m_nValue == g.m_nValue; });
    if (it != list.end()) {
        MergeGroup(g, *it);
        list.erase(it);
    }
    list.push_back(g);
}

void CRulesEngine::ChainGroup(CardGroup& g, Groups& list)
{
    // Searches again after each merge, because the grown group may now touch another one: a 5 that
    // has taken in 6 can go on to take 4. Each round removes a group, so the loop ends.
    for (;;) {
        const auto it = std::find_if(list.begin(), list.end(), [&](const CardGroup& h) { return CanJoin(g, h); });
        if (it == list.end())
            break;
        MergeGroup(g, *it);
        list.erase(it);
    }
    list.push_back(g);
}

// Appends to out without clearing it, so callers pass an empty list. 5-5-6-6-7-7 first becomes
// three pairs, then one group of count 2, run 2 and value 7. A-2-3-4-5 becomes one run of value 5.
void CRulesEngine::Analyse(const Cards& cards, Groups& out)
{
    Groups work;
    work.reserve(cards.size());
    for (const card& c : cards) {
        CardGroup g = GroupOf(c);
        AddGroup(g, work);
    }
    // A is chained before the lower values and 2 last, so a 2 meets a lone A before the
    // run from 3, and never an A already chained to K.
    std::sort(work.begin(), work.end(), CompareGroupValues); // the values are distinct here
    for (CardGroup& g : work)
        ChainGroup(g, out);
    // Puts the largest count first; the shape tests and IsPlayHigher take the front group as the
    // main part of the play.
    std::stable_sort(out.begin(), out.end(), CompareGroups);
}

void CRulesEngine::ReservedHook() {}

bool CRulesEngine::ReservedTest() { return false; }

bool CRulesEngine::IsChain(int16_t& count, const Groups& groups)
{
    count = 0;
    if (groups.size() != 1)
        return false;
    const CardGroup& g = groups.front();
    // The shortest runs are five single cards, three pairs or two triples, as m_nRun is one less
    // than the number of values. count tells which kind it is and stays 0 for no chain.
    if ((g.m_nCount == 1 && g.m_nRun >= 4) || (g.m_nCount == 2 && g.m_nRun >= 2) || (g.m_nCount == 3 && g.m_nRun >= 1)) {
        count = static_cast<int16_t>(g.m_nCount);
        return true;
    }
    return false;
}

bool CRulesEngine::IsBomb(const Groups& groups) { return groups.size() == 1 && groups.front().m_nCount == 4; }

bool CRulesEngine::IsTriplesWithPairs(const Groups& groups)
{
    if (groups.empty() || groups.front().m_nCount != 3)
        return false;
    const CardGroup& triples = groups.front();
    // A single triple takes exactly one pair.
    if (triples.m_nRun == 0)
        return groups.size() == 2 && groups[1].m_nCount == 2 && groups[1].m_nRun == 0;
    int pairs = 0;
    for (auto it = groups.begin() + 1; it != groups.end(); ++it) {
        if (it->m_nCount < 2 || it->m_nCount % 2 != 0)
            return false;
        // A run of pairs counts once for each value: 3-3-3-4-4-4 needs two pairs, which 7-7 and
        // 9-9 supply as two groups and 5-5-6-6 as one group of run 1.
        pairs += it->m_nCount / 2 * (it->m_nRun + 1);
    }
    return pairs == triples.m_nRun + 1;
}

bool CRulesEngine::IsFourWithTwo(const Groups& groups, const Cards& cards)
{
    if (groups.empty() || groups.front().m_nCount != 4)
        return false;
    // Six cards for each four, so one four takes two more cards of any kind and a run of two fours
    // needs 12 cards in all.
    return std::ssize(cards) == (int64_t{groups.front().m_nRun} + 1) * 6;
}

bool CRulesEngine::IsRecvChain(int16_t& count) const { return IsChain(count, m_vecRecvGroups); }

bool CRulesEngine::IsRecvBomb() const { return IsBomb(m_vecRecvGroups); }

bool CRulesEngine::IsRecvTriplesWithPairs() const { return IsTriplesWithPairs(m_vecRecvGroups); }

bool CRulesEngine::IsRecvFourWithTwo() const { return IsFourWithTwo(m_vecRecvGroups, m_vecRecvCards); }

int CRulesEngine::CountJokers(const Cards& cards) { return static_cast<int>(std::count_if(cards.begin(), cards.end(), IsJoker)); }

int CRulesEngine::CountHandJokers() const { return CountJokers(m_vecMyHand); }

bool CRulesEngine::CompareCardsDesc(const card& a, const card& b) { return RankOf(a.m_nValue) > RankOf(b.m_nValue); }

bool CRulesEngine::CompareCardsAsc(const card& a, const card& b) { return RankOf(a.m_nValue) < RankOf(b.m_nValue); }

// By plain value and not by rank, so a 2 comes after a 3. Analyse needs just this order.
bool CRulesEngine::CompareGroupValues(const CardGroup& a, const CardGroup& b) { return a.m_nValue > b.m_nValue; }

bool CRulesEngine::CompareGroups(const CardGroup& a, const CardGroup& b)
{
    // Count decides first, then the length of the run, then rank.
    if (a.m_nCount != b.m_nCount)
        return a.m_nCount > b.m_nCount;
    if (a.m_nRun != b.m_nRun)
        return a.m_nRun > b.m_nRun;
    return RankOf(a.m_nValue) > RankOf(b.m_nValue);
}

void CRulesEngine::SortHand()
{
    // Nearly every call finds the hand sorted already.
    if (!std::is_sorted(m_vecMyHand.begin(), m_vecMyHand.end(), CompareCardsDesc))
        std::stable_sort(m_vecMyHand.begin(), m_vecMyHand.end(), CompareCardsDesc);
}

void CRulesEngine::RemovePlayFromHand()
{
    // Reads the stored play, so StorePlay has to run first.
    for (const card& c : m_vecRecvCards)
        RemoveFirst(m_vecMyHand, c);
    SortHand();
}

bool CRulesEngine::IsMyHighestValue(const card& c)
{
    // The front is the highest card only in a sorted hand, and cards may have been appended since
    // the last sort.
    SortHand();
    return !m_vecMyHand.empty() && c.m_nValue == m_vecMyHand.front().m_nValue;
}

bool CRulesEngine::CanBeatSingle()
{
    if (m_vecRecvCards.size() != 1)
        return true;
    SortHand();
    if (m_vecMyHand.empty())
        return false;
    const card& mine = m_vecMyHand.front();
    const card& other = m_vecRecvCards.front();
    return CardBeats(mine.m_nColor, mine.m_nValue, other.m_nColor, other.m_nValue);
}

int16_t CRulesEngine::NextActiveSeat() const
{
    // Looks at the other seats in fixed order; 0 comes back when all three have passed.
    for (int16_t seat = 1; seat <= 3; ++seat)
        if (m_nPassLoc[seat] == -1)
            return seat;
    return 0;
}

bool CRulesEngine::HasPassed() const { return m_nPassLoc[0] >= 0; }

bool CRulesEngine::AllOthersPassed() const
{
    return !HasPassed() && m_nPassLoc[1] != -1 && m_nPassLoc[2] != -1 && m_nPassLoc[3] != -1;
}

bool CRulesEngine::IsLegalPlay(const Groups& groups)
{
    SortHand();
    const Cards& play = m_vecPlayCards;
    if (play.empty() || groups.empty())
        return false;
    const auto playSize = std::ssize(play);
    const auto handSize = std::ssize(m_vecMyHand);
    // The last cards of a hand go out one by one.
    if (playSize > 1 && playSize == m_nLeftNum[0])
        return false;
    // No play may leave only jokers behind.
    const int playJokers = CountJokers(play);
    if (handSize - playSize == 2 && CountHandJokers() == 2 && playJokers == 0)
        return false;
    // With 9-9 and one joker in hand, playing the nines is refused: 3 - 2 = 1 card would remain,
    // and it is the joker.
    if (handSize - playSize == 1 && CountHandJokers() == 1 && playJokers == 0)
        return false;
    // Passes do not count as plays, so the first cards of a trick are judged as a lead even after
    // a pass.
    return m_nPlaysInTrick == 0 ? IsLegalLead(groups) : IsLegalFollow(groups);
}

bool CRulesEngine::IsLegalLead(const Groups& groups) const
{
    if (groups.size() == 1) {
        int16_t count = 0;
        // A single group without a run is cards of one value, and any number of them may lead.
        // With a run it must be a full chain: 3-3-4-4 is refused.
        return m_vecPlayCards.size() == 1 || groups.front().m_nRun == 0 || IsChain(count, groups);
    }
    return IsTriplesWithPairs(groups) || IsFourWithTwo(groups, m_vecPlayCards);
}

bool CRulesEngine::IsLegalFollow(const Groups& groups) const
{
    // A four beats anything that is no four, whatever its size.
    if (IsBomb(groups))
        return !IsRecvBomb() || IsPlayHigher(groups, m_vecRecvGroups);
    // Apart from fours, a play must match the size of the one it follows. Equal size and equal
    // count together also make chains the same length.
    if (m_vecPlayCards.size() != m_vecRecvCards.size())
        return false;
    if (m_vecRecvGroups.size() == 1) {
        if (groups.size() > 1)
            return false;
        int16_t recvCount = 0;
        if (IsRecvChain(recvCount)) {
            int16_t count = 0;
            if (!IsChain(count, groups) || count != recvCount)
                return false;
        } else if (groups.front().m_nRun > 0) {
            return false;
        }
        return IsPlayHigher(groups, m_vecRecvGroups);
    }
    if (IsRecvTriplesWithPairs()) {
        if (!IsTriplesWithPairs(groups))
            return false;
    } else if (!IsRecvFourWithTwo() || !IsFourWithTwo(groups, m_vecPlayCards)) {
        return false;
    }
    // The main parts must span as many values as each other; only their top values are then
    // compared, never the cards carried along.
    if (groups.front().m_nRun != m_vecRecvGroups.front().m_nRun)
        return false;
    return IsPlayHigher(groups, m_vecRecvGroups);
}

// Charges one point per card left, multiplied by FULL_HAND_FACTOR when the seat still holds as
// many cards as were dealt. With 5 cards left of a larger deal, no joker extras and an ordinary
// last play, the result is 5. A seat without noted cards pays 0.
int32_t CRulesEngine::Penalty(int16_t seat) const
{
    if (!IsSeat(seat) || m_vecLeftCards[seat].empty())
        return 0;
    const Cards& left = m_vecLeftCards[seat];
    const auto n = static_cast<int32_t>(left.size());
    int32_t extra = 0;
    if (n == 1 && left.front() == KEY_CARD)
        extra = KEY_CARD_EXTRA;
    // Only subtype 1 charges for jokers, which are found by colour here, 5 and 4, and not by
    // value.
    if (m_nSubType == 1) {
        const auto hasColour = [&](int color) {
            return std::any_of(left.begin(), left.end(), [&](const card& c) { return c.m_nColor == color; });
        };
        if (hasColour(5))
            extra += BIG_JOKER_EXTRA;
        if (hasColour(4))
            extra += SMALL_JOKER_EXTRA;
    }
    int32_t p = 0;
    if (n == m_nDealNum)
        p = (extra + n) * FULL_HAND_FACTOR;
    else if (n > 1)
        p = extra + n;
    // A hand ended by the key card costs double.
    if (m_vecRecvCards.size() == 1 && m_vecRecvCards.front() == KEY_CARD)
        p *= 2;
    return p;
}

bool CRulesEngine::IsChuPai(std::span<const card> cards, bool& isShuaiPai)
{
    // The legality tests read m_vecPlayCards beside the groups, so both have to come from the same
    // cards.
    m_vecPlayCards.assign(cards.begin(), cards.end());
    Groups groups;
    Analyse(m_vecPlayCards, groups);
    const bool legal = IsLegalPlay(groups);
    // Set only for a legal single card that equals the highest value in the hand.
    isShuaiPai = legal && cards.size() == 1 && IsMyHighestValue(cards.front());
    return legal;
}

void CRulesEngine::StartOneHand(int16_t head, CArithmeticEventSource& events)
{
    m_nDealStatus = 0;
    m_nTrickNo = 0;
    SetPlayerScores(0, 0, 0, 0);
    for (Cards& left : m_vecLeftCards)
        left.clear();
    // Raised last, so a listener that calls back finds the scores, trick number and left cards
    // already reset.
    events.Fire_StartNewHand(head);
}

void CRulesEngine::AddCardsToMyHand(std::span<const card> cards)
{
    // Replaces the hand, while AddCardsToMyHandWithoutShow adds to it.
    m_vecMyHand.assign(cards.begin(), cards.end());
    m_nDealStatus = 1;
}

void CRulesEngine::AddCardsToMyHandWithoutShow(std::span<const card> cards)
{
    m_vecMyHand.insert(m_vecMyHand.end(), cards.begin(), cards.end());
    m_nDealStatus = 1;
}

void CRulesEngine::DeleteCardsFromMyHand(std::span<const card> cards)
{
    for (const card& c : cards)
        RemoveFirst(m_vecMyHand, c);
}

void CRulesEngine::DeleteAllFromMyHand() { m_vecMyHand.clear(); }

void CRulesEngine::StartOneTrickInRecover()
{
    m_vecRecvCards.clear();
    m_vecRecvGroups.clear();
    m_nPassLoc.fill(-1);
    m_nPlaysInTrick = 0;
    m_nLastLoc = -1;
}

void CRulesEngine::StartOneTrick(int16_t loc, CArithmeticEventSource& events)
{
    // The reset comes first, so listeners to the events below already see an empty trick.
    StartOneTrickInRecover();
    ++m_nTrickNo;
    events.Fire_LightSend(loc == 0 ? 1 : 0);
    events.Fire_LightGuo(0);
    events.Fire_StartNewTrick(loc);
}

void CRulesEngine::StorePlay(std::span<const card> cards)
{
    ++m_nPlaysInTrick;
    m_vecRecvCards.assign(cards.begin(), cards.end());
    // Analyse appends, so the groups of the previous play must go first.
    m_vecRecvGroups.clear();
    Analyse(m_vecRecvCards, m_vecRecvGroups);
}

void CRulesEngine::SetRecvCards(int16_t loc, int16_t nextloc, std::span<const card> cards, CArithmeticEventSource& events)
{
    if (!IsSeat(loc))
        return;
    if (cards.empty()) {
        // A pass leaves the stored play and m_nLastLoc alone: the next seat still has to beat the
        // same cards.
        m_nPassLoc[loc] = loc;
    } else {
        const auto num = static_cast<int16_t>(cards.size());
        StorePlay(cards);
        // Has to follow StorePlay, whose copy tells which cards leave the hand.
        if (loc == 0)
            RemovePlayFromHand();
        // Raised before the seat and its count change: the listener sees the play stored.
        if (IsRecvBomb())
            events.Fire_Bomb();
        m_nLastLoc = loc;
        m_nLeftNum[loc] = static_cast<int16_t>(m_nLeftNum[loc] - num);
        // A seat that has played its last card hands the turn to nobody, so no turn events follow.
        if (m_nLeftNum[loc] <= 0)
            return;
    }
    HandOver(nextloc, true, events);
}

void CRulesEngine::SetRecvCardsInRecover(int16_t loc, std::span<const card> cards)
{
    if (!IsSeat(loc))
        return;
    if (cards.empty()) {
        m_nPassLoc[loc] = loc;
        return;
    }
    // Counts and hand stay as they are, and no event is raised; whoever restores a trick sets
    // those by other calls.
    StorePlay(cards);
    m_nLastLoc = loc;
}

void CRulesEngine::SetRecvCardsInRecover_AboutMe(int16_t loc, int16_t nextloc, std::span<const card> cards,
                                                 CArithmeticEventSource& events)
{
    if (!IsSeat(loc))
        return;
    SetRecvCardsInRecover(loc, cards);
    HandOver(nextloc, false, events);
}

void CRulesEngine::HandOver(int16_t nextloc, bool autoPass, CArithmeticEventSource& events)
{
    // Taken once: a listener may start the next trick from inside an event.
    const int16_t lastLoc = m_nLastLoc;
    if (nextloc != 0) {
        events.Fire_LightSend(0);
        events.Fire_LightGuo(0);
        events.Fire_OnReceiveCards(lastLoc, nextloc);
    } else if (lastLoc == 0) {
        events.Fire_ExitOneTrick(0, 0, 0, 0);
        events.Fire_OnReceiveCards(0, 0);
    } else if (HasPassed()) {
        events.Fire_ExitOneTrick(0, 0, 0, lastLoc);
        events.Fire_OnReceiveCards(lastLoc, 0);
    } else if (autoPass && m_vecMyHand.size() < 5 && !m_vecRecvCards.empty() && m_vecMyHand.size() < m_vecRecvCards.size()) {
        events.Fire_AutoGuoPai();
    } else {
        events.Fire_LightSend(1);
        events.Fire_LightGuo(1);
        events.Fire_OnReceiveCards(lastLoc, 0);
    }
}

// Reports the running trick's number and -1 for the first seat, where HandOver sends trick number
// 0 and a real seat.
void CRulesEngine::ExitOneTrick(CArithmeticEventSource& events) { events.Fire_ExitOneTrick(m_nTrickNo, 0, 0, -1); }

void CRulesEngine::ExitOneHand() { m_nDealStatus = 0; }

void CRulesEngine::StartDeal()
{
    m_vecMyHand.clear();
    // Wipes the counts, so SetDealNum has to come after this call, not before.
    m_nLeftNum.fill(0);
}

std::optional<card> CRulesEngine::AutoSendCards(CArithmeticEventSource& events)
{
    // No play in the trick yet, so the local player leads. A hand of K, 9, 5 and 3 gives the 3,
    // its lowest; K, 9 and 5 give the K.
    if (m_nLastLoc == -1 && !m_vecMyHand.empty()) {
        if (m_vecMyHand.size() > 3) {
            SortHand();
            return m_vecMyHand.back();
        }
        // With three cards or fewer the highest goes first.
        Cards ascending = m_vecMyHand;
        std::stable_sort(ascending.begin(), ascending.end(), CompareCardsAsc);
        return ascending.back();
    }
    // The only case in which a following card is chosen: one card against one card. In every other
    // following position an event is raised and no card returned.
    if (m_vecMyHand.size() == 1 && m_vecRecvCards.size() == 1) {
        const card& mine = m_vecMyHand.front();
        const card& other = m_vecRecvCards.front();
        if (CardBeats(mine.m_nColor, mine.m_nValue, other.m_nColor, other.m_nValue))
            return mine;
        events.Fire_AutoGuoPai();
        return std::nullopt;
    }
    if (AllOthersPassed())
        events.Fire_AutoKouPai();
    else
        events.Fire_AutoGuoPai();
    return std::nullopt;
}

bool CRulesEngine::IsHasBigger()
{
    SortHand();
    // Answers only for a single card on the table; against any larger play the result is false.
    if (m_vecMyHand.empty() || m_vecRecvCards.size() != 1)
        return false;
    const card& other = m_vecRecvCards.front();
    return std::any_of(m_vecMyHand.begin(), m_vecMyHand.end(), [&](const card& mine) {
        return CardBeats(mine.m_nColor, mine.m_nValue, other.m_nColor, other.m_nValue);
    });
}

void CRulesEngine::Calculate(bool isHasBiggerPre)
{
    m_nScore.fill(0);
    // Relies on the left cards, the deal size and the last play being set already. With penalties
    // 0, 5, 3 and 10 the flag gives 18, -5, -3 and -10, and without it 18, 0, 0 and -18. The four
    // scores add up to zero either way.
    const std::array<int32_t, 4> t{Penalty(0), Penalty(1), Penalty(2), Penalty(3)};
    if (isHasBiggerPre) {
        m_nScore = {t[1] + t[2] + t[3], -t[1], -t[2], -t[3]};
        return;
    }
    // Without the flag seat 3 pays everything to the local player.
    const int32_t sum = t[0] + t[1] + t[2] + t[3];
    m_nScore = {sum, 0, 0, -sum};
}

void CRulesEngine::SetPlayerScores(int32_t gamescore, int32_t wins, int32_t losts, int32_t equals)
{
    // Only the low 16 bits are kept.
    m_nGameScore = static_cast<int16_t>(gamescore);
    // So 70000 is stored as 70000 - 65536 = 4464, and 40000 as -25536.
    m_nWins = static_cast<int16_t>(wins);
    m_nLosts = static_cast<int16_t>(losts);
    m_nEquals = static_cast<int16_t>(equals);
}

std::array<int32_t, 4> CRulesEngine::GetPlayerScores() const { return {m_nGameScore, m_nWins, m_nLosts, m_nEquals}; }

void CRulesEngine::SetDealNum(int16_t loc, int16_t num)
{
    // -1 sets every seat and also the deal size by which Penalty recognises a full hand; a single
    // seat's number leaves that size alone.
    if (loc == -1) {
        m_nLeftNum.fill(num);
        m_nDealNum = num;
    } else if (IsSeat(loc)) {
        m_nLeftNum[loc] = num;
    }
}

int16_t CRulesEngine::GetLeftNum(int16_t loc) const { return IsSeat(loc) ? m_nLeftNum[loc] : 0; }

void CRulesEngine::SetLeftCards(int16_t loc, std::span<const card> cards)
{
    // Replaces what was noted for the seat, and an empty span clears it. StartOneHand clears all
    // seats.
    if (IsSeat(loc))
        m_vecLeftCards[loc].assign(cards.begin(), cards.end());
}

int32_t CRulesEngine::GetScore(int16_t loc) const { return IsSeat(loc) ? m_nScore[loc] : 0; }
