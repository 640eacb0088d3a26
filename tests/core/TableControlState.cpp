/*
 * Answers questions about the card table by reaching from the ITable pointer to the concrete
 * CTable and reading the window, seat and pile objects below its PokeTable. Nothing is cached, so
 * each answer shows the control at the moment of the call. Press is the one method that acts on
 * the control.
 */
#include "tests/core/TableControlState.h"

// The control's classes live in its library: the reads below use only their inline parts,
// and this file is built without the sanitizer's type checks, which would need the
// classes' type information from this program.
#include "platform/ui/CButton.h"
#include "tablectl/CTable.h"

// The cast is unchecked: pTable must point to a real CTable, not another ITable implementation,
// and must outlive this object.
TableControlState::TableControlState(ITable* pTable) : m_table(*static_cast<CTable*>(pTable)) {}

int16_t TableControlState::MyHandCount()
{
    int16_t n = 0;
    static_cast<ITable&>(m_table).GetHandNum(&n);
    return n;
}

bool TableControlState::MyTurn() { return m_table.PokeTable()->m_bMyTurn != 0; }
bool TableControlState::SendLit() { return m_table.PokeTable()->SendButton().IsWindowEnabled(); }
bool TableControlState::PassLit() { return m_table.PokeTable()->GuoButton().IsWindowEnabled(); }
// The button's own style bit is read, so a hidden parent window does not change the answer.
bool TableControlState::StartButton() { return (m_table.PokeTable()->StartButton().GetStyle() & WS_VISIBLE) != 0; }
bool TableControlState::StartSign(int16_t loc) { return m_table.PokeTable()->Seat(loc).StartSign(); }

int16_t TableControlState::SentCount(int16_t loc)
{
    return int16_t(m_table.PokeTable()->Seat(loc).SentPoke().Poke()->GetCount());
}

int16_t TableControlState::LeftPileCount(int16_t loc)
{
    return int16_t(m_table.PokeTable()->VeskSeat(loc).LeftPile()->Poke()->GetCount());
}

int16_t TableControlState::HandPileCount(int16_t loc)
{
    return int16_t(m_table.PokeTable()->VeskSeat(loc).HandPile()->Poke()->GetCount());
}

bool TableControlState::ReviewStyle() { return m_table.PokeTable()->m_bReview != 0; }

const TablePerson* TableControlState::PersonAt(int16_t loc) { return m_table.PokeTable()->Seat(loc).Person(); }

bool TableControlState::Passed(int16_t loc) { return m_table.PokeTable()->VeskSeat(loc).Status() == 1; }

int16_t TableControlState::TrickNo() { return m_table.PokeTable()->m_nTrickNo; }
bool TableControlState::ScoreListShown() { return (m_table.PokeTable()->ScoreList().GetStyle() & WS_VISIBLE) != 0; }
std::vector<SCORE_INFO> TableControlState::ScoreRows() { return m_table.PokeTable()->ScoreList().Rows(); }
std::string TableControlState::SkinFolder() { return m_table.PokeTable()->m_strSkinDir; }

// The command goes straight to the window, with the id in the low word and BN_CLICKED in the high
// word. Whether the button is enabled is not checked here; use SendLit or PassLit for that.
void TableControlState::Press(UINT id)
{
    ::SendMessage(&m_table.Window(), WM_COMMAND, MAKEWPARAM(int(id), BN_CLICKED), 0);
}
