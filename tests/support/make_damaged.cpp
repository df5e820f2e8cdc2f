// Writes damaged copies of patch and performance files whose CRC is made right again, so that their
// decoding meets what the damage did: cut bodies, flipped bits, changed, inserted and dropped bytes,
// and bodies of 0 to 5 bytes. For comparing two builds on what goes wrong in a file.
//   patchscope-make-damaged SOURCE_FOLDER TARGET_FOLDER [EVERY [SEED]]
// Takes every EVERY-th file (default 3) of SOURCE_FOLDER in name order and writes three copies of
// each into TARGET_FOLDER.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "format/BatchFiles.h"
#include "support/FixtureWriter.h"

namespace {

using ps::fixtures::Bytes;

Bytes Damaged(const Bytes& body, std::mt19937& random) {
  Bytes damaged = body;
  auto place = [&](size_t from) { return from + random() % (damaged.size() - from); };
  switch (random() % 4) {
    case 0:
      if (damaged.size() > 2) damaged.resize(place(2));
      break;
    case 1:
      for (int flips = 1 + static_cast<int>(random() % 3); flips > 0 && damaged.size() > 2; --flips)
        damaged[place(2)] ^= static_cast<uint8_t>(1u << (random() % 8));
      break;
    case 2:
      if (damaged.size() > 4) damaged[place(2)] = static_cast<uint8_t>(random());
      break;
    default:
      if (damaged.size() > 4) {
        auto at = damaged.begin() + static_cast<std::ptrdiff_t>(place(2));
        if (random() % 2 == 0)
          damaged.erase(at);
        else
          damaged.insert(at, static_cast<uint8_t>(random()));
      }
  }
  return damaged;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::cerr << "usage: patchscope-make-damaged SOURCE_FOLDER TARGET_FOLDER [EVERY [SEED]]\n";
    return 2;
  }
  namespace fs = std::filesystem;
  size_t every = argc > 3 ? std::stoul(argv[3]) : 3;
  std::mt19937 random(argc > 4 ? static_cast<unsigned>(std::stoul(argv[4])) : 1u);
  fs::path target = argv[2];
  fs::create_directories(target);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(argv[1]))
    if (entry.is_regular_file() && ps::IsPatchFileName(entry.path().filename().string())) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (size_t i = 0; i < files.size(); i += std::max<size_t>(every, 1)) {
    Bytes file = ps::fixtures::ReadFile(files[i].string());
    auto nul = std::find(file.begin(), file.end(), uint8_t(0));
    if (nul == file.end() || file.end() - nul < 3) continue;
    Bytes header(file.begin(), nul + 1), body(nul + 1, file.end() - 2);
    std::string stem = files[i].stem().string(), extension = files[i].extension().string();
    for (int copy = 0; copy < 3; ++copy)
      ps::fixtures::WriteFile((target / (stem + "." + std::to_string(copy) + extension)).string(),
                              ps::fixtures::Concat({header, ps::fixtures::WithCrc(Damaged(body, random))}));
  }
  // The shortest bodies: nothing after the header, and 1 to 5 bytes.
  ps::fixtures::WriteFile((target / "body-none.pch2").string(), Bytes{'H', '\n'});
  for (size_t length = 1; length <= 5; ++length)
    ps::fixtures::WriteFile((target / ("body-" + std::to_string(length) + ".pch2")).string(),
                            ps::fixtures::Concat({Bytes{'H', 0}, Bytes(length, 23)}));
  return 0;
}
