#pragma once
// The rules engine's operations in their slot order; the engine calls its grouping
// operations through these slots.

#include "common/card.h"
#include "rules/CardGroup.h"

#include <vector>

class CRulesEngineBase {
public:
    virtual void AddGroup(CardGroup& g, std::vector<CardGroup>& list) = 0;
    virtual void Analyse(const std::vector<card>& cards, std::vector<CardGroup>& out) = 0;
    virtual void ChainGroup(CardGroup& g, std::vector<CardGroup>& list) = 0;
    virtual void ReservedHook() = 0;
    virtual bool ReservedTest() = 0;
    virtual bool IsLegalPlay(const std::vector<CardGroup>& groups) = 0;
    virtual bool CanBeatSingle() = 0;
    virtual bool IsHigherValue(const CardGroup& a, const CardGroup& b) = 0;
    virtual bool CanJoin(const CardGroup& g, const CardGroup& h) = 0;
    virtual void MergeGroup(CardGroup& g, const CardGroup& h) = 0;

protected:
    // The engine is only ever a member held by value, never deleted through this base.
    ~CRulesEngineBase() = default;
};
