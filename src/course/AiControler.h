#pragma once
// A course prop that an opponent bike knocks out of the way: the first touch of an object
// tagged "Opponent" hides the carrier until something shows it again.

#include "platform/core/engine.h"

class AiControler : public sb::Behaviour {
    SB_COMPONENT(AiControler)
public:
    static constexpr const char* kOpponentTag = "Opponent";

    void onTriggerEntry(const sb::TriggerEntry& entry) override;

    static void describe(sb::Describe<AiControler>&) {}
};
