#pragma once
#include "game/play/Level_Section.h"

#include <functional>
#include <string>
#include <vector>

namespace Frosting_Test {

// A level step for tests: by default it completes at a pointer-down. It writes "<label>.<what>" into a
// journal for its own start, its end and the pointer events it receives.
class Tap_Step : public Frosting::Level_Section {
public:
    using Level_Section::Start_Section;

    std::string Label;
    std::vector<std::string>* Journal = nullptr;
    std::function<void()> Before_Write; // lets a test put other records into the journal in order
    bool Complete_On_Down = true;
    int Downs = 0;
    int Drags = 0;
    int Ups = 0;

    void Finish() { End_Section(); }

    void On_Pointer_Down(glm::vec2) override {
        ++Downs;
        Write("down");
        if (Complete_On_Down) End_Section();
    }
    void On_Drag(glm::vec2) override {
        ++Drags;
        Write("drag");
    }
    void On_Pointer_Up(glm::vec2) override {
        ++Ups;
        Write("up");
    }

protected:
    void Start_Section() override { Write("start"); }
    void End_Section() override {
        Write("end");
        Level_Section::End_Section();
    }
    void On_Create() override {
        Level_Section::On_Create();
        Write(Is_Started() ? "create(started)" : "create(hidden)");
    }

private:
    void Write(const char* what) {
        if (Before_Write) Before_Write();
        if (Journal) Journal->push_back(Label + "." + what);
    }
};

} // namespace Frosting_Test
