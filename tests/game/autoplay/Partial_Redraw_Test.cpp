// The paint layers redraw only where drops changed: on the strokes the bot lays in shipped levels (one
// colourful, one with a spin that smears every drop, one through a stencil), every partial redraw of a
// paint layer is compared texel for texel with a whole redraw of the same frame (--check-redraws), on
// the runner's own offscreen context.
#include "Autoplay_Runner.h"

#include <regex>

namespace {

using namespace Autoplay_Test;

struct Partial_Redraws : Autoplay_Fixture, ::testing::WithParamInterface<std::string> {};

TEST_P(Partial_Redraws, Match_Whole_Redraws_On_The_Bots_Strokes) {
    const std::string level = GetParam();
    const fs::path data = Folder / "data";
    const Run_Result run =
        Run(data, "--seed 7 --seconds 120 --check-redraws " + Quick_Play, Make_Content({{level, nullptr}}));
    Expect_Played_Through(run, data, {{level, Step_Kinds(Shipped_Scene(level))}});
    std::smatch counts;
    const std::regex summary(
        R"(Renderer: (\d+) partial redraws checked against whole redraws, (\d+) differed)");
    ASSERT_TRUE(std::regex_search(run.Output, counts, summary)) << run.Output;
    EXPECT_GT(std::stoull(counts[1].str()), 100u) << "the layers were hardly redrawn in part";
    EXPECT_EQ(counts[2].str(), "0");
}

INSTANTIATE_TEST_SUITE_P(Autoplay, Partial_Redraws, ::testing::Values("Level_03", "Level_06", "Level_08"),
                         [](const ::testing::TestParamInfo<std::string>& case_info) {
                             return case_info.param;
                         });

} // namespace
