# The record store: what one phone's record costs in SQLite and in PostgreSQL (a private server the
# bench starts), and m640-records' summary over a million records in each.
vo_bench(records_bench ${CMAKE_CURRENT_LIST_DIR}/records/records_bench.cpp
         DEPS vo_record_store vo_test_support_postgres)
