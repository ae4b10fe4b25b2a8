#include "Render_Fixture.h"

using namespace Engine;

namespace {

// An 8x4 view of x from -4 to 4 and y from -2 to 2: texel i spans x from i - 4 to i - 3.
struct Render_State_Test : Render_Fixture {
    Mesh_Renderer* Quad_At(glm::vec3 position, glm::vec2 size, const Color& color,
                           float turn_degrees = 0.0f) {
        Scene_Object* object = Scene->Create_Object("Quad");
        object->Get_Node().Set_Local_Position(position);
        object->Get_Node().Set_Local_Rotation(glm::angleAxis(glm::radians(turn_degrees), glm::vec3(0, 1, 0)));
        object->Get_Node().Set_Local_Scale({size, 1.0f});
        auto* renderer = object->Add_Component<Mesh_Renderer>();
        renderer->Set_Mesh(Procedural_Mesh::Quad());
        auto material = std::make_shared<Material>(Find_Builtin_Shader("Unlit"));
        material->Set_Color("_BaseColor", color);
        renderer->Set_Material(0, material);
        return renderer;
    }
    // A sprite drawing only into the stencil: it writes `reference` where it covers, no colour.
    Sprite_Renderer* Mask_At(glm::vec2 position, float size, std::uint8_t reference) {
        Sprite_Renderer* mask = Sprite_At(Shape(e_Sprite_Shape::Square, size, 4), position);
        Render_State state = Sprite_Render_State();
        state.Color_Write = Color_Write_None;
        state.Stencil.Reference = reference;
        state.Stencil.Pass = e_Stencil_Op::Replace;
        mask->Get_Own_Material()->Set_State(state);
        mask->Set_Sorting_Order(0);
        return mask;
    }
    // A red square over the whole view, drawn only where the stencil holds `reference`.
    Sprite_Renderer* Masked_Paint(std::uint8_t reference) {
        Sprite_Renderer* paint =
            Sprite_At(Shape(e_Sprite_Shape::Square, 8.0f, 4), {0.0f, 0.0f}, Color(1, 0, 0, 1));
        Render_State state = Sprite_Render_State();
        state.Stencil.Test = e_Compare::Equal;
        state.Stencil.Reference = reference;
        state.Stencil.Write_Mask = 0; // leaves nothing for the next clear to rely on
        paint->Get_Own_Material()->Set_State(state);
        paint->Set_Sorting_Order(1);
        return paint;
    }
    // The picture as rows from the top: 'r' red texels, 'g' green ones, '.' any other.
    static std::string Texels(const Cpu_Image& image) {
        std::string rows;
        for (int y = image.Get_Level(0).Height - 1; y >= 0; --y) {
            for (int x = 0; x < image.Get_Level(0).Width; ++x) {
                const glm::u8vec4 texel = image.Get_Texel(x, y);
                rows += texel == glm::u8vec4(255, 0, 0, 255)   ? 'r'
                        : texel == glm::u8vec4(0, 255, 0, 255) ? 'g'
                                                               : '.';
            }
            rows += '\n';
        }
        return rows;
    }
};

TEST_F(Render_State_Test, The_Default_State_Is_Opaque_Culled_Depth_Tested_And_Written_With_No_Stencil) {
    const Render_State state{};
    EXPECT_EQ(Material().Get_State(), state);
    EXPECT_EQ(state.Blend, e_Blend_Mode::Opaque);
    EXPECT_EQ(state.Cull, e_Cull_Mode::Back);
    EXPECT_EQ(state.Color_Write, Color_Write_All);
    EXPECT_EQ(state.Depth_Test, e_Compare::Less_Equal);
    EXPECT_TRUE(state.Depth_Write);
    EXPECT_FALSE(state.Stencil.Is_Active());

    // What default materials drew before the state existed: the nearer quad hides the farther one
    // whatever the draw order, a quad turned away is culled, alpha is written as given, and a sprite
    // behind an opaque quad is hidden by its depth while one in front blends over it.
    auto view = Target(8, 4);
    view->Stencil = true;
    Ortho_Camera(view)->Clear_Color = Color(0, 0, 0, 1);
    Quad_At({0.0f, 0.0f, 1.0f}, {4.0f, 4.0f}, Color(0, 1, 0, 0.5f));      // x -2..2, near
    Quad_At({0.0f, 0.0f, -1.0f}, {8.0f, 4.0f}, Color(0, 0, 1, 1));        // everything, far
    Quad_At({3.0f, 0.0f, 2.0f}, {2.0f, 4.0f}, Color(1, 1, 1, 1), 180.0f); // x 2..4, nearest, turned away
    Sprite_At(Shape(e_Sprite_Shape::Square, 1.0f, 4), {-1.5f, 0.0f}, Color(1, 0, 0, 0.5f)); // on z 0: behind
    Sprite_Renderer* front =
        Sprite_At(Shape(e_Sprite_Shape::Square, 1.0f, 4), {1.5f, 0.0f}, Color(1, 0, 0, 0.5f));
    front->Get_Node().Set_Local_Position({1.5f, 0.0f, 1.5f});
    const Cpu_Image image = Frame_And_Read(*view);
    EXPECT_EQ(image.Get_Texel(0, 1), glm::u8vec4(0, 0, 255, 255)) << "far quad";
    EXPECT_EQ(image.Get_Texel(2, 1), glm::u8vec4(0, 255, 0, 128))
        << "near quad over the far one, alpha as given";
    EXPECT_EQ(image.Get_Texel(7, 1), glm::u8vec4(0, 0, 255, 255)) << "the turned-away quad is culled";
    // Half red over (0, 1, 0, 0.5): colour halfway, alpha as coverage 1 - 0.5 * 0.5.
    const glm::ivec4 blended(image.Get_Texel(5, 1));
    const glm::ivec4 off = glm::abs(blended - glm::ivec4(128, 128, 0, 191));
    EXPECT_LE(std::max({off.r, off.g, off.b, off.a}), 1)
        << "the front sprite blends over the near quad: " << blended.r << " " << blended.g << " " << blended.b
        << " " << blended.a;
    EXPECT_EQ(image.Get_Texel(3, 1), glm::u8vec4(0, 255, 0, 128)) << "the sprite behind is hidden";
}

TEST_F(Render_State_Test, A_Stencil_Mask_Lets_Paint_Through_Only_Where_It_Was_Drawn) {
    struct Case {
        const char* Name;
        bool Stencil_Buffer;
        const char* Expected;
    };
    // The mask covers x -2..0, y -1..1: texels 2 and 3 of the middle rows.
    const Case cases[] = {
        {"with a stencil buffer", true, "........\n..rr....\n..rr....\n........\n"},
        {"without one every test passes", false, "rrrrrrrr\nrrrrrrrr\nrrrrrrrr\nrrrrrrrr\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto view = Target(8, 4);
        view->Stencil = c.Stencil_Buffer;
        Camera* camera = Ortho_Camera(view);
        camera->Clear_Color = Color(0, 0, 0, 1);
        Sprite_Renderer* mask = Mask_At({-1.0f, 0.0f}, 2.0f, 1);
        Sprite_Renderer* paint = Masked_Paint(1);
        EXPECT_EQ(Texels(Frame_And_Read(*view)), c.Expected);
        for (Component* component :
             {static_cast<Component*>(camera), static_cast<Component*>(mask), static_cast<Component*>(paint)})
            component->Get_Object().Destroy();
        Run.Flush_Destroyed();
    }
}

TEST_F(Render_State_Test, The_Stencil_Clears_With_The_Camera_And_Stays_When_It_Clears_Nothing) {
    struct Case {
        e_Camera_Clear Clear;
        const char* Second_Frame; // red: the first frame's paint kept; green: the second's let through
    };
    const Case cases[] = {{e_Camera_Clear::Color_And_Depth, "........\n........\n........\n........\n"},
                          {e_Camera_Clear::Depth_Only, "........\n..rr....\n..rr....\n........\n"},
                          {e_Camera_Clear::Nothing, "........\n..gg....\n..gg....\n........\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Clear));
        auto view = Target(8, 4);
        view->Stencil = true;
        Camera* camera = Ortho_Camera(view);
        Sprite_Renderer* mask = Mask_At({-1.0f, 0.0f}, 2.0f, 1);
        Sprite_Renderer* paint = Masked_Paint(1);
        ASSERT_EQ(Texels(Frame_And_Read(*view)), "........\n..rr....\n..rr....\n........\n");
        camera->Clear = c.Clear;
        mask->Get_Object().Set_Active(false);
        paint->Set_Color(Color(0, 1, 0, 1));
        EXPECT_EQ(Texels(Frame_And_Read(*view)), c.Second_Frame);
        for (Component* component :
             {static_cast<Component*>(camera), static_cast<Component*>(mask), static_cast<Component*>(paint)})
            component->Get_Object().Destroy();
        Run.Flush_Destroyed();
    }
}

} // namespace
