# The reader's text: control text and client offsets reach it unchecked.
vo_fuzz(accessibility_text ${CMAKE_CURRENT_LIST_DIR}/accessibility_text.cpp
        DEPS vo_accessibility)
