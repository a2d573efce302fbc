#pragma once
// A failure in the program's own words: the one place that words them.

#include "errors/Failure.h"

namespace tiku {

// "磁盘已满，数据无法写入", with the item concerned where the kind names one.
QString FailureWords(const Failure &failure);

} // namespace tiku
