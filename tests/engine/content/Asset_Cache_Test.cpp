/*
 * Checks that the library makes assets on request, hands out one shared object per name, frees
 * those no longer held and reports faulty definitions. The fixture supplies the library over a
 * private copy of the content, and failures are read back from the captured log. Several tests
 * depend on the names and links in those content files, such as Syrup pointing to Sugar.
 */
#include "Content_Fixture.h"

using namespace Engine;
using namespace Content_Test;

using Asset_Cache_Test = Content_Fixture;

TEST_F(Asset_Cache_Test, Assets_Are_Made_On_First_Use_And_Shared) {
    EXPECT_FALSE(Library->Is_Cached("Cream"));
    auto first = Library->Get<Test_Value>("Cream");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name, "Cream");
    EXPECT_DOUBLE_EQ(first->Value, 1.0);
    EXPECT_TRUE(Library->Is_Cached("Cream"));
    // Compares pointers, so an equal but separate copy would fail.
    EXPECT_EQ(Library->Get<Test_Value>("Cream"), first);
    EXPECT_FALSE(Library->Is_Cached("Sugar")) << "only what was asked for is made";
}

TEST_F(Asset_Cache_Test, Release_Frees_Only_What_Nothing_Else_Holds_Following_Chains) {
    auto syrup = Library->Get<Test_Value>("Syrup");
    ASSERT_NE(syrup, nullptr);
    // Watches Sugar without keeping it alive, so the test can tell when it is really freed.
    std::weak_ptr<Test_Value> sugar = syrup->Next;
    EXPECT_EQ(Library->Release_Unused(), 0u);
    EXPECT_FALSE(sugar.expired()) << "Syrup holds Sugar";
    syrup.reset();
    // Sugar becomes free only once Syrup is gone. A single pass that looked at Sugar first would
    // free one asset and return 1, so the release has to follow the chain.
    EXPECT_EQ(Library->Release_Unused(), 2u);
    EXPECT_TRUE(sugar.expired());
    EXPECT_NE(Library->Get<Test_Value>("Sugar"), nullptr) << "a released asset is made again when asked for";
}

TEST_F(Asset_Cache_Test, The_Scene_Manager_Releases_What_Unloaded_Scenes_Held) {
    Scene* scene = Load("Every_Field");
    ASSERT_NE(scene, nullptr);
    // With the scene still loaded, the assets its components hold must survive the sweep.
    Runtime->Get_Scenes().Release_Unused_Assets();
    EXPECT_TRUE(Library->Is_Cached("Sugar"));
    EXPECT_TRUE(Library->Is_Cached("Holder"));
    Runtime->Get_Scenes().Unload_Scene(scene);
    // A frame runs between the unload and the sweep, so that the scene has let go of its assets
    // before they are counted.
    Runtime->Run_Frame();
    Runtime->Get_Scenes().Release_Unused_Assets();
    EXPECT_EQ(Library->Get_Cached_Count(), 0u);
}

struct Asset_Error_Case {
    const char* Name;
    const char* Asset;
    const char* Expected; // the whole error line
};

class Asset_Error_Test : public Content_Fixture, public ::testing::WithParamInterface<Asset_Error_Case> {};

// Each case must give null, exactly one log line and no cache entry, so a failed asset is not
// remembered under its name.
TEST_P(Asset_Error_Test, Fails_With_One_Line) {
    EXPECT_EQ(Library->Get_Asset(GetParam().Asset), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], GetParam().Expected);
    EXPECT_FALSE(Library->Is_Cached(GetParam().Asset));
}

// In the cycle case each level wraps the inner reason in parentheses: Loop_A fails over Loop_B,
// which fails over Loop_A. The nested failures must still reach the log as one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, Asset_Error_Test,
    ::testing::Values(
        Asset_Error_Case{"Unknown_Kind", "Bad_Kind",
                         "content/assets/More.json: asset \"Bad_Kind\": unknown kind \"no_such_kind\""},
        Asset_Error_Case{"Factory_Error", "Bad_Value",
                         "content/assets/More.json: asset \"Bad_Value\": \"value\": expected a number"},
        Asset_Error_Case{"Cycle", "Loop_A",
                         "content/assets/More.json: asset \"Loop_A\": \"next\": no asset \"Loop_B\" "
                         "(content/assets/More.json: asset \"Loop_B\": \"next\": no asset \"Loop_A\" "
                         "(asset cycle: Loop_A -> Loop_B -> Loop_A))"},
        Asset_Error_Case{"Missing", "Nothing",
                         "no asset or template \"Nothing\" in content/assets/ or content/templates/"},
        Asset_Error_Case{
            "Path_As_Name", "../scenes/Order",
            "no asset or template \"../scenes/Order\" in content/assets/ or content/templates/"}),
    [](const auto& param_info) { return std::string(param_info.param.Name); });

TEST_F(Asset_Cache_Test, A_Typed_Request_For_Another_Kind_Fails) {
    // Holder exists, but as a template, so the complaint is about its kind and not about a missing
    // name.
    EXPECT_EQ(Library->Get<Test_Value>("Holder"), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "asset \"Holder\" is not of the kind asked for");
}

TEST_F(Asset_Cache_Test, A_Faulty_Asset_File_Is_Left_Out_Whole) {
    // Fine is valid in itself, yet it shares a file with the faulty No_Kind and must be dropped
    // with it.
    Write("assets/Broken.json",
          R"([{"name": "Fine", "kind": "test_value", "value": 1}, {"name": "No_Kind"}])");
    Write("assets/Twice.json", R"({"Cream": {"kind": "test_value", "value": 5}})");
    // Asking for an unrelated asset is enough to bring out the errors of both new files, Broken
    // before Twice.
    EXPECT_NE(Library->Get_Asset("Sugar"), nullptr);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"content/assets/Broken.json: asset \"No_Kind\": missing \"kind\"",
                                        "content/assets/Twice.json: asset \"Cream\" is already declared in "
                                        "content/assets/More.json"}));
    EXPECT_EQ(Library->Get_Asset("Fine"), nullptr);
    EXPECT_DOUBLE_EQ(Library->Get<Test_Value>("Cream")->Value, 1.0) << "the first declaration stands";
}
