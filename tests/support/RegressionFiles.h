#pragma once
// The crafted inputs of tests/regressions: each the smallest file that shows one outcome of loading
// and decoding, written here so that its bytes can be made again and read in review.
#include <string>
#include <vector>

#include "support/FixtureWriter.h"

namespace ps::fixtures {

struct TRegressionFile {
  std::string Name;  // the file name in the folder, with its extension
  Bytes Content;
};

// Every crafted input, in name order.
std::vector<TRegressionFile> RegressionFiles();

}  // namespace ps::fixtures
