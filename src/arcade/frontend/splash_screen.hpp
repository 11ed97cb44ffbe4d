#pragma once
// The splash (attract) screen that takes a coin (its pass is TTop::ScreenSplash), and the thanks
// screen before the program ends.

// One splash frame, presented: the logo, "INSERT COIN" or, once the coin counted, "PRESS START".
void RenderSplash();
// The goodbye: the music fades, the waving strip and "THANKS FOR PLAYING!" fade to black; fire or ESC
// cuts it short.
void ShowThanksScreen();
