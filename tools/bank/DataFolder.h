#pragma once

#include <QStringList>

namespace tiku::bank {

// The data folder, made with any missing parents; what was made is removed again unless the
// build succeeds, so a failed build leaves no empty folder behind.
class DataFolder {
public:
    // Throws BuildError.
    explicit DataFolder(const QString &path);
    ~DataFolder();
    DataFolder(const DataFolder &) = delete;
    DataFolder &operator=(const DataFolder &) = delete;
    void keep() { kept_ = true; }

private:
    void removeCreated();
    QStringList created_;
    bool kept_ = false;
};

} // namespace tiku::bank
