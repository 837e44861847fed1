# Stored descriptions of the skinned push button, its glyph pixels included.
vo_fuzz(controls_button ${CMAKE_CURRENT_SOURCE_DIR}/controls_button.cpp DEPS vo_controls)
