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

// `args` without the program name; messages go to `errors`. Answers the exit status.
[[nodiscard]] int RunCompiler(const std::vector<std::string>& args, std::ostream& errors);

} // namespace skin_compiler
