#pragma once
// The shipped content's folder and the test fixtures' folder. Both paths are compiled into one
// source only (checkout_paths.cpp), so the other test sources do not depend on where the checkout
// is: moving or copying a checkout rebuilds one file, and a compiler cache can share the objects
// of two checkouts. Builds that give the paths on the command line (the benchmarks, the fuzz
// drivers) keep theirs.
#ifndef SHARDLANE_CONTENT_DIR
const char* ShardlaneContentDir();
#define SHARDLANE_CONTENT_DIR (ShardlaneContentDir())
#endif
#ifndef SHARDLANE_FIXTURES_DIR
const char* ShardlaneFixturesDir();
#define SHARDLANE_FIXTURES_DIR (ShardlaneFixturesDir())
#endif
