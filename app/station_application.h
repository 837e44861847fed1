// The steps before the station window is made: the classes its description names, the
// application object, its title and icon.
#pragma once

inline constexpr const char* kStationTitle = "M640 Flashing Station";

void PrepareStationApplication();
