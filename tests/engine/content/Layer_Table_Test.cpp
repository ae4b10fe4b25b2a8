/*
 * Checks the table that maps layer names to indices 0..31, first on its own and then as the
 * content library fills it from content/layers.json. The plain tests pin the built-in names and
 * the rule that a name sits at one index only. The file tests rewrite or remove layers.json under
 * Root, read it again through Load_Layers or Start, and then look at both the table and the logged
 * errors.
 */
#include "Content_Fixture.h"

#include "engine/content/Layer_Table.h"

using namespace Engine;

TEST(Layer_Table, Has_Built_In_Names) {
    Layer_Table table;
    EXPECT_EQ(table.Find("Default"), 0);
    EXPECT_EQ(table.Find("UI"), 5);
    EXPECT_EQ(table.Find("Nope"), -1);
    // Unnamed slots such as index 3 read back as "", so a search for "" must not land on one of
    // them.
    EXPECT_EQ(table.Find(""), -1);
    EXPECT_EQ(table.Get_Name(5), "UI");
    EXPECT_EQ(table.Get_Name(3), "");
    EXPECT_EQ(table.Get_Name(32), "");
}

TEST(Layer_Table, A_Name_Lives_At_One_Index) {
    Layer_Table table;
    // Setting index 7 moves "UI" away from its built-in 5, which is left without a name.
    EXPECT_TRUE(table.Set(7, "UI"));
    EXPECT_EQ(table.Find("UI"), 7);
    EXPECT_EQ(table.Get_Name(5), "");
    EXPECT_FALSE(table.Set(32, "Far"));
    EXPECT_FALSE(table.Set(3, ""));
}

using Layer_File_Test = Content_Fixture;

TEST_F(Layer_File_Test, The_Library_Reads_The_Projects_Names) {
    const Layer_Table& layers = Library->Get_Layers();
    EXPECT_EQ(layers.Find("Drag_Drop_Layer_00"), 8);
    EXPECT_EQ(layers.Find("Drag_Drop_Layer_01"), 9);
    EXPECT_EQ(layers.Find("Paint"), 12);
    EXPECT_EQ(layers.Find("UI"), 5);
}

TEST_F(Layer_File_Test, The_File_May_Move_A_Built_In_Name) {
    // "Paint" may take index 5 because the same file moves "UI" out of it, so this is no
    // duplicate.
    Write("layers.json", R"({"UI": 7, "Paint": 5})");
    ASSERT_TRUE(Library->Load_Layers());
    EXPECT_EQ(Library->Get_Layers().Find("UI"), 7);
    EXPECT_EQ(Library->Get_Layers().Get_Name(5), "Paint");
    EXPECT_EQ(Library->Get_Layers().Find("Default"), 0);
}

TEST_F(Layer_File_Test, A_Missing_File_Leaves_The_Built_Ins) {
    std::filesystem::remove(Root / "layers.json");
    Start();
    EXPECT_EQ(Library->Get_Layers().Find("UI"), 5);
    EXPECT_EQ(Library->Get_Layers().Find("Paint"), -1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Layer_File_Test, A_Bad_File_Is_One_Error_And_Changes_Nothing) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Paint": 32})", "content/layers.json: layer \"Paint\": expected an index 0..31"},
        {R"({"Paint": 1.5})", "content/layers.json: layer \"Paint\": expected an index 0..31"},
        {R"({"Paint": "8"})", "content/layers.json: layer \"Paint\": expected an index 0..31"},
        {R"({"A": 3, "B": 3})", "content/layers.json: layer \"B\": index 3 is named twice"},
        {R"({"": 3})", "content/layers.json: a layer name must not be empty"},
        {R"(["UI"])",
         "content/layers.json: expected an object of layer names and indices {\"Name\": 8, ...}"},
        {R"({"UI": )", "content/layers.json: parse error at line 1, column 8"},
    };
    for (const auto& [text, expected] : cases) {
        // Cleared for each case, so the count of one below covers this case's error alone.
        Log.Clear();
        Write("layers.json", text);
        EXPECT_FALSE(Library->Load_Layers()) << text;
        ASSERT_EQ(Errors().size(), 1u) << text;
        // rfind from position 0 can match only at the start, so this is a prefix test and leaves
        // open any text that follows the expected message.
        EXPECT_EQ(Errors()[0].rfind(expected, 0), 0u) << Errors()[0];
        EXPECT_EQ(Library->Get_Layers().Find("Paint"), 12) << text;
    }
}
