/*
 * Turns two path macros, fixed at compile time, into functions.
 */
#include "support/checkout_paths.h"

// Uses the _PATH macro because SHARDLANE_CONTENT_DIR can expand to this very call.
const char* ShardlaneContentDir() { return SHARDLANE_CONTENT_PATH; }
const char* ShardlaneFixturesDir() { return SHARDLANE_FIXTURES_PATH; }
