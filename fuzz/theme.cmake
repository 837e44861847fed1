# The stored blocks of the theme tables (colours, system colours, fonts, options).
vo_fuzz(theme_blocks ${CMAKE_CURRENT_SOURCE_DIR}/theme_blocks.cpp DEPS vo_theme)
# The "ThemeStream" value of a stored theme item.
vo_fuzz(theme_stream ${CMAKE_CURRENT_SOURCE_DIR}/theme_stream.cpp DEPS vo_theme)
