vo_bench(vcl_streaming_bench ${CMAKE_CURRENT_SOURCE_DIR}/vcl/streaming_bench.cpp DEPS vo_vcl)
