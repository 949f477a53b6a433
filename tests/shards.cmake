# How ctest runs the test programs: each program in a few processes, GoogleTest's shards, instead of
# a process per test. Every process loads the game library and most tests take a fraction of the
# time that costs; the application's reset hooks run after each test (support/reset_after_each_test.cpp),
# so tests sharing a process start from a clean world.
#
# A shard is a ctest entry named tests_<layer>/<index>; a failure names the failing tests in the
# shard's output (GoogleTest's brief mode prints only what failed). Each shard writes its results
# to test-results/, which tools/test-summary reads for the run's summary. To run one test by hand:
#   build/test/tests_<layer> --gtest_filter='Suite.Name'

# Shards per program, sized so that no shard takes much longer than a minute under the sanitizers
# on a quiet machine; a program not named here runs in one process.
set(SHARDLANE_TEST_SHARDS
  campaign=32
  effects=6
  battle=4
  ui=4
  artifacts=3
  board=3
  status=2
  engine=2
  commands=2
  foundation=2
  persistence=2
)

# Tests that must run in a process of their own, each with the one-line reason.
#   "<layer>|<Suite.Name>|<why>"
set(SHARDLANE_TESTS_ALONE
)

# The test folders whose tests reach above their own layer, each with the folder of src/ whose
# library it links (which brings every layer under it) and the one-line reason; every other folder
# links its own layer's library only.
#   "<folder>=<src folder>|<why>"
set(SHARDLANE_TEST_LAYERS
  "battle=campaign|battles fought under the run manager (its objectives, turns and completion), and a run's map node"
  "artifacts=campaign|whole turns, which the run manager plays (battle/battle_scene_support.h)"
  "effects=campaign|whole turns, which the run manager plays (battle/battle_scene_support.h)"
  "status=campaign|whole turns, which the run manager plays (battle/battle_scene_support.h)"
  "commands=campaign|whole turns, which the run manager plays (battle/battle_scene_support.h)"
  "content=ui|the shipped content played in the run's scenes"
  "campaign=app|the game booted as the application boots it, to its home screen"
  "devtools=app|the developer console that the application's boot makes"
  "ui=app|screens reached from the home screen of the game booted as the application boots it"
  "fuzz=ui|the saves and the run's records that the drivers feed, and the first battle's scene"
)

set(SHARDLANE_TEST_RESULTS ${CMAKE_BINARY_DIR}/test-results)

function(shardlane_add_test_shards layer)
  set(count 1)
  foreach(entry ${SHARDLANE_TEST_SHARDS})
    if(entry MATCHES "^${layer}=([0-9]+)$")
      set(count ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(alone_filter "")
  foreach(entry ${SHARDLANE_TESTS_ALONE})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 alone_layer)
    list(GET parts 1 alone_name)
    if(alone_layer STREQUAL layer)
      string(APPEND alone_filter ":${alone_name}")
      add_test(NAME tests_${layer}/${alone_name} COMMAND tests_${layer} --gtest_brief=1
        --gtest_filter=${alone_name} --gtest_output=xml:${SHARDLANE_TEST_RESULTS}/${layer}-${alone_name}.xml)
      set_tests_properties(tests_${layer}/${alone_name} PROPERTIES
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" LABELS ${layer})
    endif()
  endforeach()
  set(filter "*")
  if(alone_filter)
    string(SUBSTRING "${alone_filter}" 1 -1 alone_filter)
    set(filter "*-${alone_filter}")
  endif()
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    add_test(NAME tests_${layer}/${index} COMMAND tests_${layer} --gtest_brief=1 --gtest_filter=${filter}
      --gtest_output=xml:${SHARDLANE_TEST_RESULTS}/${layer}-${index}.xml)
    set_tests_properties(tests_${layer}/${index} PROPERTIES LABELS ${layer} ENVIRONMENT
      "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()
