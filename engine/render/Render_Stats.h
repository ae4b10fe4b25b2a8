#pragma once
#include <cstdint>

namespace Engine {

// What the renderer did (per frame, or summed since start).
struct Render_Stats {
    std::uint64_t Draw_Calls = 0;      // every GL draw call, of any kind
    std::uint64_t Instanced_Draws = 0; // sprite batches drawn as one instanced call
    std::uint64_t Sprites = 0;         // sprite instances drawn
    std::uint64_t Meshes = 0;          // mesh slots drawn (shadow passes not counted)
    std::uint64_t Cameras_Rendered = 0;
    std::uint64_t Cameras_Skipped = 0; // unchanged, so not redrawn
    std::uint64_t Partial_Redraws = 0; // cameras redrawn only where a sprite changed (Camera::Sprite_Frame)
    std::uint64_t Partial_Redraws_Checked = 0; // compared with a whole redraw (Check_Partial_Redraws)
    std::uint64_t Partial_Redraw_Faults = 0;   // of those, the ones that differed
    std::uint64_t Shadow_Passes = 0;
    std::uint64_t Shadow_Maps_Reused = 0;     // frames whose map was still what it would draw
    std::uint64_t Window_Pictures_Reused = 0; // frames whose main cameras were copied from the kept picture
    std::uint64_t Canvas_Quads = 0;
    std::uint64_t Presented = 0; // window pictures swapped to the screen

    void Add(const Render_Stats& other) {
        Draw_Calls += other.Draw_Calls;
        Instanced_Draws += other.Instanced_Draws;
        Sprites += other.Sprites;
        Meshes += other.Meshes;
        Cameras_Rendered += other.Cameras_Rendered;
        Cameras_Skipped += other.Cameras_Skipped;
        Partial_Redraws += other.Partial_Redraws;
        Partial_Redraws_Checked += other.Partial_Redraws_Checked;
        Partial_Redraw_Faults += other.Partial_Redraw_Faults;
        Shadow_Passes += other.Shadow_Passes;
        Shadow_Maps_Reused += other.Shadow_Maps_Reused;
        Window_Pictures_Reused += other.Window_Pictures_Reused;
        Canvas_Quads += other.Canvas_Quads;
        Presented += other.Presented;
    }
};

} // namespace Engine
