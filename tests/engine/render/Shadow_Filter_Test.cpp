// A shadow map smaller than the light's filter grid keeps the finer map's soft edge: the picture of a
// box's shadow from a coarse map read on a fine grid is nearer the fine map's picture than the coarse
// map read on its own grid, and a change of the grid alone draws the frame again.
#include "Render_Fixture.h"

#include <cstdlib>

using namespace Engine;

namespace {

struct Shadow_Filter_Test : Render_Fixture {
    std::shared_ptr<Render_Target> Picture = Target(96, 96);
    Light* Sun = nullptr;

    void SetUp() override {
        Render_Fixture::SetUp();
        Top_Down_Camera(Picture);
        Sun = Add_Sun({-60.0f, 20.0f, 0.0f});
        Lit_Mesh(Procedural_Mesh::Plane({4.0f, 4.0f}), {0.0f, 0.0f, 0.0f});
        Lit_Mesh(Procedural_Mesh::Box({0.6f, 0.6f, 0.6f}), {0.3f, 0.8f, 0.2f});
    }
    std::vector<std::uint8_t> Frame(int map_size, int filter_resolution) {
        Sun->Shadow_Map_Size = map_size;
        Sun->Shadow_Filter_Resolution = filter_resolution;
        Run.Run_Frame();
        return Renderer->Read_Back_Synchronous(*Picture, 1).Get_Level(0).Texels;
    }
    static long Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        long sum = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        return sum;
    }
};

TEST_F(Shadow_Filter_Test, A_Coarse_Map_On_A_Fine_Grid_Looks_As_The_Fine_Map) {
    const auto fine = Frame(256, 0);
    const auto coarse = Frame(64, 0);
    const auto coarse_on_fine_grid = Frame(64, 256);
    EXPECT_EQ(Renderer->Get_Frame_Stats().Cameras_Rendered, 1u) << "the grid alone changed: drawn again";
    EXPECT_EQ(Renderer->Get_Frame_Stats().Shadow_Passes, 1u);
    const long coarse_off = Difference(coarse, fine);
    ASSERT_GT(coarse_off, 0) << "the scene shows no difference between the maps to compare";
    EXPECT_LT(Difference(coarse_on_fine_grid, fine) * 2, coarse_off);
    EXPECT_EQ(Frame(256, 256), fine) << "a grid of the map's own size is the map's own filter";
}

} // namespace
