#pragma once
// What the main menu needs of the options screen.
struct TTop;

// Puts each volume slider's cursor on the step of the stored volume (volume x 10, rounded), so the
// cursor and the value agree when the options open.
void PresetVolumeMenus(TTop& top);
