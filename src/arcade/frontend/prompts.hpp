#pragma once
// The front end's small modal pieces on the front-end monitor: the NO/YES question, the initials
// picker, and the one-frame message screens left standing while something slow runs.
#include <string>

// Runs its own frames until answered: 1 for YES, 0 for NO or Escape.
int AskYesNo(const std::string& question);
// Three letters A to Z picked with the directions: 1 when confirmed (saved in the profile when they
// changed), 0 when left with Escape.
int EnterInitials();
// One frame with the text centred on the monitor, in the large arcade font when large is 1.
void ShowMessageScreen(const std::string& text, int large);
void ShowOpeningBrowser();
void ShowTwoLineMessage(const std::string& line1, const std::string& line2);
