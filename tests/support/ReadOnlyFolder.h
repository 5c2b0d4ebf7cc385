#pragma once
// ReadOnlyFolder: makes a folder read-only for this thread while it lives.
// Running as root, the permission bits alone stop nothing, so the thread also
// gives up (for the same time) the capabilities that override file
// permissions; they are taken back at the end.
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

namespace testing_support {

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::string folder) : _folder(std::move(folder)) {
    struct stat info {};
    ::stat(_folder.c_str(), &info);
    _mode = info.st_mode & 07777;
    ::chmod(_folder.c_str(), 0555);
    if (::geteuid() == 0) _dropped = SetOverrides(false);
  }
  ~ReadOnlyFolder() {
    if (_dropped) SetOverrides(true);
    ::chmod(_folder.c_str(), _mode);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  static bool SetOverrides(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
      if (on)
        data[cap / 32].effective |= 1u << (cap % 32);
      else
        data[cap / 32].effective &= ~(1u << (cap % 32));
    }
    return ::syscall(SYS_capset, &header, data) == 0;
  }
  std::string _folder;
  mode_t _mode = 0755;
  bool _dropped = false;
};

}  // namespace testing_support
