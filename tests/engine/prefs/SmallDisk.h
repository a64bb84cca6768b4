#pragma once
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/engine/prefs/TempFolder.h"

// A 256 KB tmpfs in a temp folder (needs root; Mounted() says whether it worked), which can be filled
// to the last byte, freed and switched read-only: the full and read-only disks a phone can have.
class SmallDisk {
public:
    SmallDisk() {
        if (::geteuid() == 0 && ::mount("tmpfs", _folder.Path().c_str(), "tmpfs", 0, "size=256k") == 0)
            _mounted = true;
    }
    ~SmallDisk() {
        if (_mounted) ::umount2(_folder.Path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return _mounted; }
    const std::filesystem::path& Path() const { return _folder.Path(); }

    // Writes a filler file until the disk refuses another page.
    void Fill() {
        std::FILE* f = std::fopen((Path() / "filler").c_str(), "wb");
        if (!f) return;
        const std::vector<char> block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
    void Free() {
        std::error_code ec;
        std::filesystem::remove(Path() / "filler", ec);
    }
    bool SetReadOnly(bool readOnly) {
        return ::mount("tmpfs", Path().c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "size=256k") == 0;
    }

private:
    TempFolder _folder;
    bool _mounted = false;
};
