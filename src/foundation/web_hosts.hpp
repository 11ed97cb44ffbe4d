#pragma once
// The two web addresses of the online scoreboard, fixed at build time (QUARXEL_WEB_HOST and
// QUARXEL_MAKER_SITE) and overridden by environment variables of the same names.
#include <string>

// The product's web host, the scoreboard server: its name and port (a setting "name:port" gives a
// port; 80 otherwise).
std::string ProductWebHost();
int ProductWebPort();
// The maker's web site, as an address without a trailing "/" (such as "http://www.example.invalid").
std::string MakerSiteAddress();
