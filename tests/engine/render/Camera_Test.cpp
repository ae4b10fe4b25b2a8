/*
 * Checks cameras mostly by the pixels they leave behind: a test places a camera and a few plainly
 * coloured shapes, runs a frame or asks for a render, and reads single texels of a target or of
 * the window. Reading does not render, so a change to the scene shows only after the next frame or
 * an explicit render. The projection and fitting tests work on matrices alone and run no frame.
 * The install test builds its own runtime, because there the renderer has to come after the scene.
 */
#include "Render_Fixture.h"

using namespace Engine;

namespace {

using Camera_Test = Render_Fixture;

TEST_F(Camera_Test, The_Culling_Mask_Selects_Render_Layers) {
    struct Case {
        std::uint32_t Mask;
        bool Sees_Layer_8, Sees_Layer_9;
    };
    const Case cases[] = {{1u << 8, true, false},
                          {1u << 9, false, true},
                          {(1u << 8) | (1u << 9), true, true},
                          {1u << 0, false, false}};
    // Both squares stay for all cases; only the camera and its target are made anew.
    auto square = Shape(e_Sprite_Shape::Square, 1.0f, 4);
    Sprite_At(square, {-1.0f, 0.0f}, Color(1.0f), 8);
    Sprite_At(square, {1.0f, 0.0f}, Color(1.0f), 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mask);
        auto target = Target(16, 16);
        Camera* camera = Ortho_Camera(target, 2.0f, c.Mask);
        const Cpu_Image image = Frame_And_Read(*target);
        // The view is 4 units across 16 texels, so a unit is 4 texels and x = -1 falls on (-1 + 2)
        // * 4 = 4, x = +1 on 12.
        EXPECT_EQ(image.Get_Texel(4, 8).a == 255, c.Sees_Layer_8);  // x = -1
        EXPECT_EQ(image.Get_Texel(12, 8).a == 255, c.Sees_Layer_9); // x = +1
        // The camera has to be gone before the next case, or it would go on rendering beside the
        // new one.
        camera->Get_Object().Destroy();
        Run.Flush_Destroyed();
    }
}

TEST_F(Camera_Test, A_Render_Once_Camera_Draws_Only_When_Asked_And_Keeps_Its_Picture) {
    auto target = Target(8, 8);
    Camera* camera = Ortho_Camera(target);
    // Set before the first frame, so that the render count below is still 0 after three frames.
    camera->Render_Mode = e_Camera_Render_Mode::On_Demand;
    Sprite_Renderer* sprite =
        Sprite_At(Shape(e_Sprite_Shape::Square, 4.0f, 4), {0.0f, 0.0f}, Color(1, 0, 0, 1));
    Run.Run_Frames(3);
    EXPECT_EQ(camera->Get_Render_Count(), 0u);
    EXPECT_EQ(Renderer->Read_Back(*target).Get_Texel(4, 4), glm::u8vec4(0)) << "never rendered: transparent";

    camera->Render_Once();
    EXPECT_EQ(camera->Get_Render_Count(), 1u);
    EXPECT_EQ(Renderer->Read_Back(*target).Get_Texel(4, 4), glm::u8vec4(255, 0, 0, 255)) << "seen at once";

    sprite->Set_Color(Color(0, 1, 0, 1));
    // The sprite is green by now, but frames alone must not redraw an on-demand camera's target.
    Run.Run_Frames(2);
    EXPECT_EQ(Renderer->Read_Back(*target).Get_Texel(4, 4), glm::u8vec4(255, 0, 0, 255))
        << "kept until asked again";
    camera->Render_Once();
    EXPECT_EQ(Renderer->Read_Back(*target).Get_Texel(4, 4), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(Camera_Test, An_Every_Frame_Camera_Shows_A_Change_From_The_Next_Frame) {
    auto target = Target(8, 8);
    Ortho_Camera(target);
    Sprite_Renderer* sprite =
        Sprite_At(Shape(e_Sprite_Shape::Square, 4.0f, 4), {0.0f, 0.0f}, Color(1, 0, 0, 1));
    EXPECT_EQ(Frame_And_Read(*target).Get_Texel(4, 4), glm::u8vec4(255, 0, 0, 255));
    sprite->Set_Color(Color(0, 0, 1, 1));
    // Read without running a frame: the new colour is set, but the target still holds the last
    // picture.
    EXPECT_EQ(Renderer->Read_Back(*target).Get_Texel(4, 4), glm::u8vec4(255, 0, 0, 255))
        << "as last rendered";
    EXPECT_EQ(Frame_And_Read(*target).Get_Texel(4, 4), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(Camera_Test, Off_Screen_Cameras_Render_Before_The_Main_Camera_In_The_Same_Frame) {
    // The main camera shows a quad textured with the paint camera's target: what it shows in frame N
    // must be what the paint camera drew in frame N.
    auto target = Target(8, 8);
    // The paint camera sees only layer 8, where the sprite is.
    Ortho_Camera(target, 2.0f, 1u << 8);
    Sprite_Renderer* paint =
        Sprite_At(Shape(e_Sprite_Shape::Square, 4.0f, 4), {0.0f, 0.0f}, Color(1, 0, 0, 1), 8);

    Scene_Object* view = Scene->Create_Object("View");
    view->Get_Node().Set_Local_Position({0.0f, 0.0f, 10.0f});
    // This camera is given no Target, so it draws to the window.
    auto* main = view->Add_Component<Camera>();
    main->Projection = e_Projection::Orthographic;
    main->Orthographic_Half_Height = 0.5f;
    // Layer 0 leaves out the paint sprite, so its colour can reach the window only through the
    // textured quad.
    main->Culling_Mask = 1u << 0;
    auto material = std::make_shared<Material>(Find_Builtin_Shader("Unlit"));
    material->Set_Render_Target("_MainTex", target);
    Scene_Object* screen = Scene->Create_Object("Screen");
    // Larger than the view, which is 1 unit high, so that the window's centre lies on the quad.
    screen->Get_Node().Set_Local_Scale({4.0f, 4.0f, 1.0f});
    auto* quad = screen->Add_Component<Mesh_Renderer>();
    quad->Set_Mesh(Procedural_Mesh::Quad());
    quad->Set_Material(0, material);

    Run.Run_Frame();
    const glm::ivec2 centre = Renderer->Get_Window_Size() / 2;
    EXPECT_EQ(Renderer->Capture_Window().Get_Texel(centre.x, centre.y), glm::u8vec4(255, 0, 0, 255));
    // The second colour tells the order: were the main camera drawn first, the window would still
    // show the red of the frame before.
    paint->Set_Color(Color(0, 1, 0, 1));
    Run.Run_Frame();
    EXPECT_EQ(Renderer->Capture_Window().Get_Texel(centre.x, centre.y), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(Camera_Test, Orthographic_And_Perspective_Projections_Place_Points_As_Expected) {
    Scene_Object* object = Scene->Create_Object("Camera");
    object->Get_Node().Set_Local_Position({0.0f, 0.0f, 10.0f});
    auto* camera = object->Add_Component<Camera>();
    camera->Target = Target(200, 100);
    camera->Projection = e_Projection::Orthographic;
    // Half the width is 2 * 2 = 4 for this aspect of 200 / 100, so the point (4, 2) below is the
    // top right corner of the view and lands on 1, 1.
    camera->Orthographic_Half_Height = 2.0f;
    EXPECT_FLOAT_EQ(camera->Get_Aspect(), 2.0f);
    glm::vec4 clip =
        camera->Get_Projection_Matrix() * camera->Get_View_Matrix() * glm::vec4(4.0f, 2.0f, 0.0f, 1.0f);
    EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-5f);
    camera->Projection = e_Projection::Perspective;
    camera->Field_Of_View = 90.0f;
    clip = camera->Get_Projection_Matrix() * camera->Get_View_Matrix() * glm::vec4(0.0f, 10.0f, 0.0f, 1.0f);
    // The division by w counts here: it is 1 in the orthographic case, but the distance of 10 in
    // this one.
    EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-5f) << "a 90 degree view sees 10 up at 10 away on its top edge";
}

// A view framed for one window shape keeps its framed width in a narrower window and zooms in on a wider
// one no further than Fit_Min_Height allows; without Fit_Aspect the vertical view is kept.
TEST_F(Camera_Test, A_Fitted_View_Keeps_Its_Framed_Width_And_At_Least_Its_Least_Height) {
    Scene_Object* object = Scene->Create_Object("Camera");
    auto* camera = object->Add_Component<Camera>();
    camera->Field_Of_View = 90.0f; // tan(45) = 1: the fit scale is the half height's tangent
    struct Case {
        float Fit_Aspect, Min_Height, Aspect, Scale;
    };
    // Each scale is Fit_Aspect / Aspect, raised to Min_Height where it is less, and 1 when
    // Fit_Aspect is 0. So 0.5 / 0.25 gives 2, and 0.5 / 2 = 0.25 is raised to 0.75.
    const Case cases[] = {
        {0.0f, 0.75f, 2.0f, 1.0f},        // no fitting
        {0.5f, 0.75f, 0.5f, 1.0f},        // the framed shape sees the framed view
        {0.5f, 0.75f, 0.25f, 2.0f},       // twice as narrow: twice the height, the same width
        {0.5f, 0.75f, 0.6f, 0.5f / 0.6f}, // a little wider: the framed width still fills it
        {0.5f, 0.75f, 2.0f, 0.75f},       // much wider: no closer than the least height
        {0.5f, 1.0f, 2.0f, 1.0f},         // a least height of 1: as without fitting when wider
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Fit_Aspect << " " << c.Min_Height << " " << c.Aspect);
        camera->Fit_Aspect = c.Fit_Aspect;
        camera->Fit_Min_Height = c.Min_Height;
        EXPECT_NEAR(camera->Get_Fit_Scale(c.Aspect), c.Scale, 1e-5f);
        // The point is 1 up and 1 ahead, on the top edge of an unfitted 90 degree view. A scale of
        // 2 doubles the visible height, so it lands at 1 / 2. The aspect is passed in, so no
        // target is needed.
        const glm::vec4 clip = camera->Get_Projection_Matrix(c.Aspect) * glm::vec4(0.0f, 1.0f, -1.0f, 1.0f);
        EXPECT_NEAR(clip.y / clip.w, 1.0f / c.Scale, 1e-4f) << "the projection draws what the scale says";
    }
}

} // namespace

namespace {

TEST(Renderer_Install_Test, Components_Enabled_Before_The_Renderer_Are_Drawn_Too) {
    Runtime run{Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    ASSERT_NE(Install_Platform(run, Window_Options{.Headless = true}), nullptr);
    Scene& scene = run.Get_Scenes().Create_Scene("Early");
    Scene_Object* eye = scene.Create_Object("Camera");
    eye->Get_Node().Set_Local_Position({0.0f, 0.0f, 10.0f});
    auto* camera = eye->Add_Component<Camera>();
    camera->Projection = e_Projection::Orthographic;
    // The view is 4 units high, the same as the sprite's size below, so the sprite fills the
    // square target.
    camera->Orthographic_Half_Height = 2.0f;
    auto target = std::make_shared<Render_Target>(4, 4);
    camera->Target = target;
    auto square = std::make_shared<Sprite>();
    square->Shape = e_Sprite_Shape::Square;
    square->Size = glm::vec2(4.0f);
    scene.Create_Object("Sprite")->Add_Component<Sprite_Renderer>()->Set_Sprite(square);
    // Installed after the camera and the sprite were added: the renderer has to pick up components
    // that already exist, not just those added later.
    Renderer* renderer = Install_Renderer(run);
    ASSERT_NE(renderer, nullptr);
    run.Run_Frame();
    // The sprite's colour is never set, so the opaque white comes from the defaults.
    EXPECT_EQ(renderer->Read_Back(*target).Get_Texel(1, 1), glm::u8vec4(255));
}

} // namespace

// The canvas quad covers the whole window in green while the camera clears to red, so each texel
// read tells which of the two pictures it came from.
TEST_F(Camera_Test, Capture_Camera_Renders_The_View_Alone_At_The_Asked_Size_And_Leaves_The_Camera_As_It_Was) {
    Scene_Object* object = Scene->Create_Object("Main_Camera");
    object->Get_Node().Set_Local_Position({0.0f, 0.0f, 10.0f});
    auto* camera = object->Add_Component<Camera>();
    // The alpha of one half checks that the photo comes out opaque: its texels are expected with
    // alpha 255.
    camera->Clear_Color = Color(1, 0, 0, 0.5f);
    Run.Run_Frame();
    // Something over the view on the canvas, as the UI would be: it is in the window, not in the capture.
    Renderer->Get_Canvas().Draw_Quad(nullptr, {0.0f, 0.0f}, glm::vec2(Renderer->Get_Window_Size()),
                                     Color(0, 1, 0, 1));
    // Taken just before the capture, which has to add exactly one render.
    const std::uint64_t renders = camera->Get_Render_Count();
    const Cpu_Image photo = Renderer->Capture_Camera(*camera, {1080, 1920});
    ASSERT_EQ(photo.Get_Width(), 1080);
    ASSERT_EQ(photo.Get_Height(), 1920);
    EXPECT_EQ(photo.Get_Level_Count(), 1);
    // Two opposite corners and the centre, to show that the view fills the full size asked for.
    for (const glm::ivec2 at : {glm::ivec2(0, 0), glm::ivec2(540, 960), glm::ivec2(1079, 1919)})
        EXPECT_EQ(photo.Get_Texel(at.x, at.y), glm::u8vec4(255, 0, 0, 255)) << at.x << "," << at.y;
    // The camera had no target before, so the capture must not leave its own behind.
    EXPECT_EQ(camera->Target, nullptr);
    EXPECT_EQ(camera->Get_Render_Count(), renders + 1);
    const glm::ivec2 centre = Renderer->Get_Window_Size() / 2;
    // Shows that the green quad really was drawn, and is still in the window after the capture;
    // without this, its absence from the photo would prove nothing.
    EXPECT_EQ(Renderer->Capture_Window().Get_Texel(centre.x, centre.y), glm::u8vec4(0, 255, 0, 255));
}
