#pragma once
// Questions as copied from a Word document into a text file:
//   一、单项选择题            a section heading sets the type of the questions below it
//   第三章 资本成本           a chapter heading sets their chapter
//   1. 题干 / 1、 / 1． / （1）  a numbered question, its text running on over further lines
//   A. …  B. …               options, on lines of their own or several on one line
//   答案：B / 【答案】B / 正确答案：B
//   解析：… / 【解析】…        the explanation, running on to the next question
//   知识点：…

#include "import/ImportRecord.h"

#include <QString>
#include <functional>

namespace tiku {

// Hands each question to `onRecord` as soon as the next one starts. Throws InputError.
void ReadWordText(const QString &path, const std::function<void(const ImportRecord &)> &onRecord);

} // namespace tiku
