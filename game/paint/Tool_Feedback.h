#pragma once

// The pouring sounds with the continuous haptic, through the Audio_Control of the registry (skipped
// when there is none, as every feedback call is fire-and-forget).
namespace Frosting::Tool_Feedback {

void Start_Sauce();
void Stop_Sauce();
void Start_Powder();
void Stop_Powder();
// Icing or sauce leaving the tool: Audio_Control's rate-limited squish and tick.
void Squish();

} // namespace Frosting::Tool_Feedback
