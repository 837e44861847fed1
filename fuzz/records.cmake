# Records read back from a station's spool (files on a disk anyone may have touched), the times in
# them, and m640-records' command line.
vo_fuzz(spool_record_fuzz ${CMAKE_CURRENT_LIST_DIR}/spool_record_fuzz.cpp DEPS vo_record_store)
