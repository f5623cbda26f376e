/*
 * Turns hook calls and bound operations into text lines such as "a:wake", kept in the order they
 * happened. Every probe in the program writes to the same list, and lines stay there until a test
 * clears it. A test can then compare the list, count a line, find its position, or take out the
 * lines of one label. The probe also describes its fields and operations by name, so bindings can
 * call them.
 */
#pragma once
// A behaviour that writes every hook it receives into a shared journal, for tests that pin
// the engine's call order.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace sbtest {

// Searches compare whole lines: "a:step" does not match "ab:step".
struct Journal {
    std::vector<std::string> lines;
    void add(std::string s) { lines.push_back(std::move(s)); }
    void clear() { lines.clear(); }
    int count(const std::string& s) const {
        int n = 0;
        for (auto& l : lines) n += l == s;
        return n;
    }
    // Index of the first line equal to s, or -1.
    int indexOf(const std::string& s) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return static_cast<int>(i);
        return -1;
    }
};

inline Journal& journal() {
    // A static inside an inline function is one object for the whole program, whichever source
    // file calls it.
    static Journal j;
    return j;
}

class Probe : public sb::Behaviour {
    SB_COMPONENT(Probe)
public:
    // Read at the moment a hook runs, so a new label changes later lines only. Probes that share a
    // label cannot be told apart.
    std::string label = "probe";
    int counter = 0;
    sb::ObjectRef other;
    std::vector<sb::ObjectRef> others;
    sb::Ref<Probe> partner;

    void onWake() override { journal().add(label + ":wake"); }
    void onEnable() override { journal().add(label + ":enable"); }
    void onStart() override { journal().add(label + ":start"); }
    void onStep() override { journal().add(label + ":step"); }
    void onLateStep() override { journal().add(label + ":late"); }
    void onDisable() override { journal().add(label + ":disable"); }
    void onDestroy() override { journal().add(label + ":destroy"); }
    void onTriggerEntry(const sb::TriggerEntry& e) override { journal().add(label + ":trigger:" + e.tag); }
    void onContactEntry(const sb::ContactEntry& e) override { journal().add(label + ":contact:" + e.tag); }

    // Leaves a line as well as counting, while Add changes the counter silently.
    void Count() {
        ++counter;
        journal().add(label + ":Count");
    }
    void Add(int n) { counter += n; }

    static void describe(sb::Describe<Probe>& d) {
        // These strings are what a binding names, so they must stay in step with the tests that
        // use them.
        d.field("label", &Probe::label);
        d.field("counter", &Probe::counter);
        d.field("other", &Probe::other);
        d.field("others", &Probe::others);
        d.field("partner", &Probe::partner);
        d.op("Count", &Probe::Count);
        d.op("Add", &Probe::Add);
    }
};

// Lines of the journal that start with a label, without it: "a:wake" -> "wake".
inline std::vector<std::string> hooksOf(const std::string& label) {
    std::vector<std::string> out;
    // The colon belongs to the prefix, so label "a" does not pick up "ab:wake"; rfind from
    // position 0 looks only at the start.
    for (auto& l : journal().lines)
        if (l.rfind(label + ":", 0) == 0) out.push_back(l.substr(label.size() + 1));
    return out;
}

}  // namespace sbtest
