// The bound on frames in flight: once a frame ends with limit frames pending, the frame limit frames back
// is drawn, however far the GPU had fallen behind; with no bound nothing is kept.
#include "Render_Fixture.h"

#include "engine/render/internal/Frame_Fences.h"
#include "engine/render/internal/Gl_Sync.h"

#include <deque>
#include <vector>

using namespace Engine;

namespace {

struct Frame_Fences_Test : Render_Fixture {
    Camera* Heavy = nullptr;
    std::vector<Sprite_Renderer*> Discs;
    int Draws = 0;

    // A large target under many overlapping blended discs: a frame the software rasterizer's threads
    // take a while to draw, so the CPU would run ahead of them.
    void SetUp() override {
        Render_Fixture::SetUp();
        Heavy = Ortho_Camera(Target(512, 512), 2.0f);
        Heavy->Render_Mode = e_Camera_Render_Mode::On_Demand;
        for (int i = 0; i < 16; ++i)
            Discs.push_back(Sprite_At(Shape(e_Sprite_Shape::Disc, 4.0f, 64),
                                      {0.01f * static_cast<float>(i % 7), 0.0f},
                                      Color(1.0f, 0.5f, 0.5f, 0.2f)));
    }
    // The picture drawn again whole: every disc in a new colour.
    void Draw_Heavy() {
        const float red = (++Draws % 2) ? 1.0f : 0.5f;
        for (Sprite_Renderer* disc : Discs)
            disc->Set_Color(Color(red, 0.5f, 0.5f, 0.2f));
        Renderer->Render_Camera(*Heavy);
    }
    static bool Passed(GLsync fence) { return Sync_Passed(glClientWaitSync(fence, 0, 0)); }
};

TEST_F(Frame_Fences_Test, A_Frame_Is_Drawn_Once_Limit_Later_Frames_End) {
    for (const int limit : {1, 2}) {
        SCOPED_TRACE(limit);
        Frame_Fences fences;
        // A mark in the middle of each frame's work, so the frame's own fence follows work of the frame
        // (a fence that follows nothing new may pass at once on a software rasterizer).
        std::deque<GLsync> marks;
        for (int frame = 0; frame < 8; ++frame) {
            Draw_Heavy();
            marks.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
            Draw_Heavy();
            fences.End_Frame(limit);
            EXPECT_LE(fences.Get_Pending(), limit);
            if (static_cast<int>(marks.size()) > limit) {
                EXPECT_TRUE(Passed(marks.front())) << "frame " << frame - limit << " still drawing";
                glDeleteSync(marks.front());
                marks.pop_front();
            }
        }
        for (GLsync mark : marks)
            glDeleteSync(mark);
    }
}

TEST_F(Frame_Fences_Test, No_Bound_Keeps_No_Fence) {
    Frame_Fences fences;
    Draw_Heavy();
    fences.End_Frame(0);
    EXPECT_EQ(fences.Get_Pending(), 0);
    fences.End_Frame(3);
    fences.End_Frame(0);
    EXPECT_EQ(fences.Get_Pending(), 0) << "dropping the bound forgets the fences kept";
}

} // namespace
