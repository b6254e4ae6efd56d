# The code each fuzz target drives: the libraries it needs (TEXT_CODEC: the code page converter,
# which exists only where Qt does) and the tools' own sources it takes, which belong to no
# library. fuzz/CMakeLists.txt builds the targets with libFuzzer, the code under test compiled
# again with the sanitizers; tests/fuzz/ builds them with a replay main, for CTest.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/targets.txt VERTLAN_FUZZ_TARGET_LINES REGEX "^fuzz_")
set(VERTLAN_FUZZ_TARGETS)
foreach(line IN LISTS VERTLAN_FUZZ_TARGET_LINES)
    string(REGEX MATCH "^[a-z_]+" name "${line}")
    string(REGEX MATCH "[0-9]+$" length "${line}")
    list(APPEND VERTLAN_FUZZ_TARGETS ${name})
    set(VERTLAN_FUZZ_MAX_LEN_${name} ${length})
endforeach()

set(VERTLAN_FUZZ_LIBS_fuzz_evaluate_formula vertlan_engine)
set(VERTLAN_FUZZ_LIBS_fuzz_batch_protocol vertlan_batch_protocol)
set(VERTLAN_FUZZ_LIBS_fuzz_batch_session vertlan_batch_protocol vertlan_engine)
set(VERTLAN_FUZZ_SOURCES_fuzz_batch_session tools/vertlan-eval/batch_session.cpp)
set(VERTLAN_FUZZ_LIBS_fuzz_eval_command_line vertlan_command_line vertlan_eval_points TEXT_CODEC)
set(VERTLAN_FUZZ_SOURCES_fuzz_eval_command_line tools/vertlan-eval/eval_request.cpp)
set(VERTLAN_FUZZ_LIBS_fuzz_plot_command_line vertlan_command_line TEXT_CODEC)
set(VERTLAN_FUZZ_SOURCES_fuzz_plot_command_line tools/vertlan-plot/plot_request.cpp)
set(VERTLAN_FUZZ_LIBS_fuzz_text_codec TEXT_CODEC)
set(VERTLAN_FUZZ_LIBS_fuzz_curve_trace vertlan_plot vertlan_engine vertlan_headless vertlan_gdi
    vertlan_image_file)
set(VERTLAN_FUZZ_LIBS_fuzz_picture_writers vertlan_image_file vertlan_gdi)

# Targets whose kept inputs take long to replay are replayed by this many tests side by side.
set(VERTLAN_FUZZ_REPLAY_SHARDS_fuzz_evaluate_formula 8)
