# The command line and the names another process gives itself (its command name in /proc) reach
# the utility's text unchecked.
vo_fuzz(command_line_fuzz ${CMAKE_CURRENT_LIST_DIR}/command_line_fuzz.cpp DEPS vo_command_line)
