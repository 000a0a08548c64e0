/*
 * Implements ConvertText with iconv. Each call borrows a cached descriptor for its pair of
 * encodings, resets it, and converts the whole input, growing the output until it fits.
 */
#include "core/platform/code_page.h"

#include <iconv.h>

#include <cerrno>

namespace nuv {
namespace {

const char* IconvName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kGbk: return "CP936";
    case TextEncoding::kUtf8: return "UTF-8";
    case TextEncoding::kUtf16Le: return "UTF-16LE";
  }
  return "";
}

// iconv_open reports failure with this value, and the same value marks a slot that has no
// descriptor yet.
const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

struct Descriptor {
  iconv_t cd = kNoDescriptor;
  ~Descriptor() {
    if (cd != kNoDescriptor) iconv_close(cd);
  }
};

// iconv_open loads a conversion module each time (a dlopen, and a dlclose at
// iconv_close): one descriptor per direction and thread, reset before each use.
iconv_t DescriptorFor(TextEncoding from, TextEncoding to) {
  // Indexed by the enum's values 0 to 2. The slots are per thread because a descriptor keeps
  // conversion state between calls, and each one is closed at thread exit.
  thread_local Descriptor descriptors[3][3];
  Descriptor& d = descriptors[static_cast<int>(from)][static_cast<int>(to)];
  if (d.cd == kNoDescriptor) {
    // iconv_open takes the target first. A failed open leaves the slot empty, so the next call
    // tries again.
    d.cd = iconv_open(IconvName(to), IconvName(from));
  } else {
    iconv(d.cd, nullptr, nullptr, nullptr, nullptr);
  }
  return d.cd;
}

}  // namespace

std::optional<std::string> ConvertText(std::string_view in, TextEncoding from, TextEncoding to) {
  iconv_t cd = DescriptorFor(from, to);
  if (cd == kNoDescriptor) return std::nullopt;
  std::string out;
  // Twice the input plus slack fits most conversions in one pass; for example, 10 input bytes get
  // 36 bytes of room.
  out.resize(in.size() * 2 + 16);
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  std::size_t used = 0;
  while (true) {
    char* dst = out.data() + used;
    std::size_t dst_left = out.size() - used;
    // Once no input is left, a null source is passed, which flushes pending output; for empty
    // input this is the first call.
    std::size_t rc = iconv(cd, src_left ? &src : nullptr, &src_left, &dst, &dst_left);
    used = out.size() - dst_left;
    if (rc != static_cast<std::size_t>(-1)) {
      if (src_left == 0) break;
      continue;
    }
    // Only a full output buffer is retried, by doubling it. Any other error gives nullopt.
    if (errno != E2BIG) return std::nullopt;
    out.resize(out.size() * 2);
  }
  out.resize(used);
  return out;
}

}  // namespace nuv
