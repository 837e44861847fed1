// The two commands of skin-compiler, for the program and for tests:
//   skin-compiler build [--scale N] DIR OUT.(uskn|dskn|xskn|mskn)
//     (--scale: images drawn at N times the size; objects.txt's geometry is multiplied by N)
//   skin-compiler unpack FILE DIR
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace skin_compiler {

inline constexpr int kExitRefused = 1; // a refusal or an unreadable file, with a message
inline constexpr int kExitUsage = 2;   // wrong arguments, with the usage line

inline constexpr char kUsage[] =
    "usage: skin-compiler build DIR OUT.(uskn|dskn|xskn|mskn)\n"
    "       skin-compiler build --scale N DIR OUT.(uskn|dskn|xskn|mskn)\n"
    "       skin-compiler unpack FILE DIR\n"
    "       skin-compiler --help | --version\n"
    "  --scale N  the images in DIR are drawn at N times the size (1 to 4); every\n"
    "             coordinate, size and margin of objects.txt is multiplied by N\n";

// `args` without the program name; messages go to `errors`. Answers the exit status.
[[nodiscard]] int RunCompiler(const std::vector<std::string>& args, std::ostream& errors);

} // namespace skin_compiler
