# The pinyin dictionary over the shipped dictionary: loading with the usage
# counts, and a sweep of searches over every syllable, word pinyin and
# completion input.
printer_benchmark(bench_pinyin SOURCES ${CMAKE_CURRENT_LIST_DIR}/pinyin.cpp LIBS OVEditor test_support)
if(TARGET bench_pinyin AND TARGET chdict)
  add_dependencies(bench_pinyin chdict)
endif()
