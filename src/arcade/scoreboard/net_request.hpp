#pragma once
// Talking to the scoreboard server: one form POST with the "contacting" frame kept up meanwhile, the
// error frame and the player's retry question. The server's address comes only from the settings.
#include <string>

#include "foundation/record.hpp"

// 1 once the player agreed, in this run, that the game may contact the scoreboard server.
extern int onlineConsent;

// Posts the fields to the path of the scoreboard server: 1 on status 200, possibly after retries the
// player asked for. With minDelay the frame drawn before the call stays up at least one second.
int NetRequest(const std::string& path, const THash& fields, int minDelay);
// "CONTACTING SCOREBOARD SERVER"; a profile's very first contact also shows the firewall hint once.
void ShowContactingServer(int withHint);
// "SORRY, THERE WAS A PROBLEM CONNECTING TO THE SERVER", held two seconds.
void ShowConnectionError();
