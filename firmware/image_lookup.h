// Which file the utility upgrades with, and what to tell a user when it is not there. A person who
// starts the utility from a menu or a file manager names the image; without a name it is the
// fixed one in the working folder.
#pragma once

#include <string>

// Names the image for this process; an empty path keeps the fixed name.
void ChooseImageFile(std::string path);

// The image's path as named, or the fixed name.
[[nodiscard]] const std::string& ChosenImageFile();

// True when the image was named rather than taken by its fixed name; a named file may have any
// extension, its start-up test decides.
[[nodiscard]] bool ImageFileNamed();

// The lines for a user whose image cannot be opened: which full path was looked at and what is
// there instead, then how to name another file.
[[nodiscard]] std::string ImageNotFoundLine(const std::string& fileName);
[[nodiscard]] const char* ImageNamingAdvice();
