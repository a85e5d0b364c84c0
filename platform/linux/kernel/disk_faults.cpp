/*
 * Simulates a disk that fails at a chosen change or flush. A DiskFaults object makes its Model the
 * active one of the thread, and the functions in disk_faults ask that model for a verdict on each
 * operation or tell it what has happened. For a power failure the model keeps, per file, the
 * content that is durable and the changes still pending; when it strikes, it rewrites the files as
 * a crash might have left them. The functions removed and moved act on the files that the
 * preceding remove or move noted, so the calls belong in pairs.
 */
#include "platform/linux/kernel/disk_faults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/kernel/errors.h"
#include "platform/linux/kernel/test_hooks.h"

namespace tervane::platform {
namespace {

using Fault = DiskFaults::Fault;
using disk_faults::Verdict;

/// A file, whatever its name; names change by moves.
struct FileId {
  dev_t device = 0;
  ino_t inode = 0;

  auto operator<=>(const FileId&) const = default;
};

std::optional<FileId> idOf(const struct stat& status) { return FileId{status.st_dev, status.st_ino}; }

std::optional<FileId> idOfDescriptor(int descriptor) {
  struct stat status = {};
  return fstat(descriptor, &status) == 0 ? idOf(status) : std::nullopt;
}

std::optional<FileId> idOfPath(const char* path) {
  struct stat status = {};
  // Only regular files get an identity here, so directories are never tracked.
  return stat(path, &status) == 0 && S_ISREG(status.st_mode) ? idOf(status) : std::nullopt;
}

std::string pathOfDescriptor(int descriptor) {
  char path[PATH_MAX] = {};
  const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
  const ssize_t length = readlink(link.c_str(), path, sizeof path - 1);
  return length > 0 ? std::string(path, length) : std::string();
}

std::string absolutePath(const char* path) {
  char resolved[PATH_MAX] = {};
  return realpath(path, resolved) != nullptr ? std::string(resolved) : std::string(path);
}

std::string contentOf(int descriptor) {
  std::string bytes;
  char block[1 << 14];
  for (off_t offset = 0;;) {
    // Reading at explicit offsets leaves the descriptor's own position alone.
    const ssize_t got = pread(descriptor, block, sizeof block, offset);
    if (got <= 0) return bytes;
    bytes.append(block, got);
    offset += got;
  }
}

/// A write, or with no bytes a cut to `offset`.
struct Change {
  int64_t offset;
  std::optional<std::string> bytes;

  void applyTo(std::string& content) const {
    if (!bytes) {
      content.resize(offset);
      return;
    }
    // A write behind the end first fills the gap with zero bytes: 2 bytes at offset 5 of a 3-byte
    // content make it 7 long, with zeros at 3 and 4. Without this, replace would throw for an
    // offset past the end.
    if (content.size() < offset + bytes->size()) content.resize(offset + bytes->size());
    content.replace(offset, bytes->size(), *bytes);
  }
};

/// What a power failure would leave of one file.
struct TrackedFile {
  std::string path;
  std::string durable;
  std::vector<Change> pending;
  bool mayVanish = false;  ///< created under the hook and never flushed since
};

void overwrite(const TrackedFile& file, const std::string& content) {
  const int descriptor = open(file.path.c_str(), O_WRONLY | O_CLOEXEC);
  if (descriptor < 0) return;
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t wrote = pwrite(descriptor, content.data() + done, content.size() - done, done);
    if (wrote <= 0) break;
    done += wrote;
  }
  // The file was opened without truncation, so whatever lies behind the new content is cut off
  // here.
  static_cast<void>(ftruncate(descriptor, content.size()));
  close(descriptor);
}

}  // namespace

class DiskFaults::Model {
 public:
  Model(Fault fault, int64_t at, uint64_t seed) : fault_(fault), at_(at), random_(seed) {}

  int64_t changes() const { return changes_; }
  int64_t flushes() const { return flushes_; }
  bool struck() const { return struck_; }
  // The model that was active before this one, which the destructor of DiskFaults puts back;
  // nested objects must therefore end in reverse order.
  Model* replaced = nullptr;

  /// Numbers a change and decides its fate; `record` notes a change that is made.
  template <class Record>
  Verdict judge(Record record) {
    const int64_t number = ++changes_;
    // With this fault `at_` counts flushes, so changes are numbered but left alone.
    if (fault_ == Fault::kFlushFails) return Verdict::kMake;
    if (number == at_) strike();
    // With `at_` at 3, a power failure lets changes 1 and 2 through and loses the third and all
    // later ones. A failing write hits the third alone, and the fourth is made again. Numbers
    // start at 1, so an `at_` of 0 never strikes.
    const bool lost = struck_ && fault_ != Fault::kNone && fault_ != Fault::kWriteFails;
    if (lost) return Verdict::kLose;
    if (number == at_ && fault_ == Fault::kWriteFails) {
      SetLastError(ERROR_DISK_FULL);
      return Verdict::kFail;
    }
    // Recording comes before the verdict is returned, so a file seen for the first time is still
    // read in its old state.
    if (fault_ == Fault::kPowerFails) record();
    return Verdict::kMake;
  }

  Verdict judgeCreate(const char* path) {
    // Creating may empty a file that exists, so its content is taken while it is still there.
    const Verdict verdict = judge([&] {
      if (const auto id = idOfPath(path)) {
        const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
        if (descriptor >= 0) {
          track(*id, descriptor);
          close(descriptor);
        }
      }
    });
    // A lost creation cannot pass for a success, as there would be no file to open; it becomes a
    // failure.
    if (verdict != Verdict::kLose) return verdict;
    SetLastError(ERROR_ACCESS_DENIED);
    return Verdict::kFail;
  }

  void pend(int descriptor, Change change) {
    if (const auto id = idOfDescriptor(descriptor))
      track(*id, descriptor).pending.push_back(std::move(change));
  }

  void opened(int descriptor, bool created, bool emptied) {
    if (fault_ != Fault::kPowerFails || struck_) return;
    const auto id = idOfDescriptor(descriptor);
    if (!id) return;
    if (created) {
      // Assigning, rather than calling track, replaces what an earlier file with the same inode
      // number may have left.
      files_[*id] = {.path = pathOfDescriptor(descriptor), .mayVanish = true};
    } else {
      TrackedFile& file = track(*id, descriptor);
      if (emptied) file.pending.push_back({0, std::nullopt});
    }
  }

  Verdict judgeFlush(int descriptor) {
    if (++flushes_ == at_ && fault_ == Fault::kFlushFails) {
      struck_ = true;
      SetLastError(ERROR_GEN_FAILURE);
      return Verdict::kFail;
    }
    flushed(descriptor);
    // This is no sign of a fault: the model has noted the flush itself, by making the pending
    // changes durable.
    return Verdict::kLose;
  }

  void flushed(int descriptor) {
    if (fault_ != Fault::kPowerFails || struck_) return;
    const auto id = idOfDescriptor(descriptor);
    if (!id) return;
    TrackedFile& file = track(*id, descriptor);
    // Changes are applied in the order they were made, since later ones may overlap earlier ones.
    for (const Change& change : file.pending) change.applyTo(file.durable);
    file.pending.clear();
    file.mayVanish = false;
  }

  /// The files that a removal or move asked about.
  std::optional<FileId> source, target;
  // Kept as given and made absolute only in moved, because realpath needs the file to be there.
  std::string targetPath;

  void removed() {
    // The system may give the inode number to a new file, which must not inherit this content.
    if (source) files_.erase(*source);
  }

  void moved() {
    if (target) files_.erase(*target);
    if (!source) return;
    const auto found = files_.find(*source);
    if (found != files_.end()) found->second.path = absolutePath(targetPath.c_str());
  }

 private:
  /// The file, seen now for the first time unless it is known.
  TrackedFile& track(FileId id, int descriptor) {
    const auto found = files_.find(id);
    if (found != files_.end()) return found->second;
    return files_[id] = {.path = pathOfDescriptor(descriptor), .durable = contentOf(descriptor)};
  }

  // Each pending change survives or is lost by the toss of a coin. With "aaaa" durable and "bb" at
  // 0 and "cc" at 2 pending, the file ends as "aaaa", "bbaa", "aacc" or "bbcc". A file never
  // flushed since its creation may vanish altogether.
  void strike() {
    struck_ = true;
    if (fault_ != Fault::kPowerFails) return;
    std::bernoulli_distribution kept(0.5);
    for (auto& [id, file] : files_) {
      if (file.mayVanish && kept(random_)) {
        // The path may meanwhile name another file, which must be neither deleted here nor
        // overwritten below.
        if (idOfPath(file.path.c_str()) == id) unlink(file.path.c_str());
        continue;
      }
      std::string content = file.durable;
      for (const Change& change : file.pending)
        if (kept(random_)) change.applyTo(content);
      if (idOfPath(file.path.c_str()) == id) overwrite(file, content);
    }
    files_.clear();
  }

  const Fault fault_;
  const int64_t at_;
  std::mt19937_64 random_;
  int64_t changes_ = 0;
  int64_t flushes_ = 0;
  bool struck_ = false;
  std::map<FileId, TrackedFile> files_;
};

namespace {

// Per thread, as the clock is.
thread_local DiskFaults::Model* activeModel = nullptr;

}  // namespace

DiskFaults::DiskFaults(Fault fault, int64_t at, uint64_t seed)
    : model_(std::make_unique<Model>(fault, at, seed)) {
  model_->replaced = activeModel;
  activeModel = model_.get();
}

DiskFaults::~DiskFaults() { activeModel = model_->replaced; }

int64_t DiskFaults::changes() const { return model_->changes(); }

int64_t DiskFaults::flushes() const { return model_->flushes(); }

bool DiskFaults::struck() const { return model_->struck(); }

namespace disk_faults {

Verdict write(int descriptor, int64_t offset, const void* data, size_t size) {
  if (activeModel == nullptr || size == 0) return Verdict::kMake;
  return activeModel->judge([&] {
    // The bytes are copied, because they may be needed at a strike long after the caller's buffer
    // has gone.
    activeModel->pend(descriptor, {offset, std::string(static_cast<const char*>(data), size)});
  });
}

Verdict cut(int descriptor, int64_t size) {
  if (activeModel == nullptr) return Verdict::kMake;
  return activeModel->judge([&] { activeModel->pend(descriptor, {size, std::nullopt}); });
}

Verdict create(const char* path) {
  return activeModel != nullptr ? activeModel->judgeCreate(path) : Verdict::kMake;
}

Verdict remove(const char* path) {
  if (activeModel == nullptr) return Verdict::kMake;
  activeModel->source = idOfPath(path);
  // Nothing is recorded, so a removal made before the power failure stays made; the same holds for
  // a move.
  return activeModel->judge([] {});
}

Verdict move(const char* source, const char* target) {
  if (activeModel == nullptr) return Verdict::kMake;
  activeModel->source = idOfPath(source);
  activeModel->target = idOfPath(target);
  activeModel->targetPath = target;
  return activeModel->judge([] {});
}

void opened(int descriptor, bool created, bool emptied) {
  if (activeModel != nullptr) activeModel->opened(descriptor, created, emptied);
}

Verdict flush(int descriptor) {
  return activeModel != nullptr ? activeModel->judgeFlush(descriptor) : Verdict::kMake;
}

void removed() {
  if (activeModel != nullptr) activeModel->removed();
}

void moved() {
  if (activeModel != nullptr) activeModel->moved();
}

}  // namespace disk_faults
}  // namespace tervane::platform
