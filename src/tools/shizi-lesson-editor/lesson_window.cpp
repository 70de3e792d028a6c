// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/shizi-lesson-editor/lesson_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

#include "platform/files/whole_file.h"
#include "platform/replacement/file_replacement.h"
#include "tools/lessonmaker/lesson_from_text.h"
#include "tools/lessonmaker/lesson_tsv.h"
#include "tools/lessonmaker/menu_lesson.h"
#include "tools/lessonmaker/program_locations.h"
#include "tools/lessonmaker/row_check.h"
#include "tools/shizi-lesson-editor/new_lesson_dialog.h"

namespace shizi {
namespace {

constexpr int kCharacterColumn = 0;
constexpr int kReadingColumn = 1;
constexpr int kFirstWordColumn = 2;
constexpr int kFirstPinyinColumn = kFirstWordColumn + static_cast<int>(kLessonWordCount);
constexpr int kStatusColumn = kFirstPinyinColumn + static_cast<int>(kLessonWordCount);

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.trimmed().toStdString(); }

bool IsWordColumn(int column) { return column >= kFirstWordColumn && column < kFirstPinyinColumn; }

}  // namespace

LessonWindow::LessonWindow(LessonWindowSetup setup)
    : setup_(std::move(setup)), shelf_(setup_.shelf) {
  table_ = new QTableWidget(0, kStatusColumn + 1, this);
  table_->setHorizontalHeaderLabels({"字", "读音", "词一", "词二", "词三", "词四", "拼音一",
                                     "拼音二", "拼音三", "拼音四", "说明"});
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->setSectionsMovable(true);
  table_->verticalHeader()->setToolTip("拖动行号可以调整字的顺序");
  table_->setSelectionBehavior(QAbstractItemView::SelectItems);
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  setCentralWidget(table_);
  connect(table_, &QTableWidget::cellChanged, this, &LessonWindow::OnCellEdited);
  connect(table_->verticalHeader(), &QHeaderView::sectionMoved, this,
          [this](int, int from, int to) { OnRowDragged(from, to); });
  connect(table_, &QWidget::customContextMenuRequested, this, &LessonWindow::OfferWords);
  BuildMenus();
  resize(1000, 560);
  Refresh();
}

LessonWindow::~LessonWindow() = default;

void LessonWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("文件(&F)");
  file->addAction("新建(&N)…", QKeySequence::New, this, &LessonWindow::NewLesson);
  file->addAction("打开(&O)…", QKeySequence::Open, this, &LessonWindow::OpenLesson);
  file->addAction("保存(&S)", QKeySequence::Save, this, [this] { SaveLesson(); });
  file->addAction("重命名(&R)…", this, &LessonWindow::RenameLesson);
  file->addAction("删除(&D)…", this, &LessonWindow::DeleteLesson);
  file->addSeparator();
  file->addAction("导入(&I)…", this, &LessonWindow::ImportLesson);
  file->addAction("导出(&E)…", this, &LessonWindow::ExportLesson);
  file->addSeparator();
  file->addAction("退出(&Q)", QKeySequence::Quit, this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu("编辑(&E)");
  undo_ = edit->addAction("撤销(&U)", QKeySequence::Undo, this, [this] { Apply(draft_.Undo()); });
  redo_ = edit->addAction("重做(&R)", QKeySequence::Redo, this, [this] { Apply(draft_.Redo()); });
  edit->addSeparator();
  edit->addAction("添加一行(&A)", this, [this] {
    const int at = table_->currentRow() < 0 ? table_->rowCount() : table_->currentRow() + 1;
    Apply(draft_.InsertRow(static_cast<std::size_t>(at), {}));
  });
  edit->addAction("删除行(&D)", QKeySequence(Qt::CTRL | Qt::Key_Delete), this, [this] {
    if (table_->currentRow() >= 0)
      Apply(draft_.DeleteRow(static_cast<std::size_t>(table_->currentRow())));
  });

  QMenu* lesson = menuBar()->addMenu("课程(&L)");
  lesson->addAction("试一试(&T)", this, &LessonWindow::TryLesson);
  lesson->addAction("设为菜单打开的课程(&M)", this, &LessonWindow::MakeMenuLesson);
  lesson->addAction("恢复内置课程(&B)", this, &LessonWindow::RestoreBuiltIn);
}

void LessonWindow::Refresh() {
  refreshQueued_ = false;
  const QSignalBlocker blocker(table_);
  const std::vector<LessonRow>& rows = draft_.rows();
  const std::vector<std::string> problems = CheckRows(rows, setup_.lexicon);
  table_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < table_->rowCount(); ++r) {
    const LessonRow& row = rows[static_cast<std::size_t>(r)];
    const auto put = [this, r](int column, const std::string& text) {
      auto* item = new QTableWidgetItem(Q(text));
      table_->setItem(r, column, item);
      return item;
    };
    put(kCharacterColumn, row.character);
    const std::vector<std::string>& readings = setup_.lexicon.Readings(row.character);
    table_->removeCellWidget(r, kReadingColumn);
    put(kReadingColumn, row.reading);
    if (readings.size() > 1) {
      auto* chooser = new QComboBox;
      for (const std::string& reading : readings) chooser->addItem(Q(reading));
      chooser->setCurrentText(Q(row.reading));
      chooser->setToolTip("这个字有几个读音；第一个是孩子最先学的");
      connect(chooser, &QComboBox::currentTextChanged, this, [this, r](const QString& reading) {
        Apply(draft_.ChooseReading(static_cast<std::size_t>(r), S(reading), setup_.lexicon));
      });
      table_->setCellWidget(r, kReadingColumn, chooser);
    }
    for (std::size_t i = 0; i < kLessonWordCount; ++i) {
      put(kFirstWordColumn + static_cast<int>(i), row.words[i])
          ->setToolTip("右键可以换一个建议的词，也可以自己输入");
      put(kFirstPinyinColumn + static_cast<int>(i), row.wordPinyin[i]);
    }
    const std::string& problem = problems[static_cast<std::size_t>(r)];
    const std::string remark = RowRemark(row, setup_.lexicon);
    QTableWidgetItem* status =
        put(kStatusColumn, problem.empty() ? (remark.empty() ? "可以" : remark) : problem);
    status->setFlags(status->flags() & ~Qt::ItemIsEditable);
    status->setForeground(problem.empty() ? (remark.empty() ? Qt::darkGreen : Qt::darkYellow)
                                          : Qt::red);
  }
  table_->resizeColumnsToContents();
  undo_->setEnabled(draft_.CanUndo());
  redo_->setEnabled(draft_.CanRedo());
  setWindowTitle(Q("识字课程编辑 — " + (name_.empty() ? std::string("未保存的课程") : name_)) +
                 "[*]");
  setWindowModified(draft_.IsModified());
  const std::string problem = LessonProblem(rows, setup_.lexicon);
  statusBar()->showMessage(
      problem.empty() ? Q("共 " + std::to_string(rows.size()) + " 个字，可以保存") : Q(problem));
}

// A chooser or cell that raised the change is still on the stack; the
// table is shown afresh once its signal has returned.
void LessonWindow::RefreshSoon() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QTimer::singleShot(0, this, &LessonWindow::Refresh);
}

void LessonWindow::Apply(bool changed) {
  if (changed) RefreshSoon();
}

void LessonWindow::OnCellEdited(int row, int column) {
  const std::string text = S(table_->item(row, column)->text());
  const auto r = static_cast<std::size_t>(row);
  if (column == kCharacterColumn) {
    // A new character outside the lexicon keeps the row's words for the
    // person to change; one the lexicon knows brings its suggestions.
    const bool known = setup_.lexicon.Contains(text);
    Apply(known ? draft_.ReplaceAll([&] {
      std::vector<LessonRow> rows = draft_.rows();
      rows[r] = SuggestedRow(setup_.lexicon, text);
      return rows;
    }())
                : draft_.ChangeCell(r, RowColumn::Character, 0, text));
  } else if (column == kReadingColumn) {
    // Only a reading the lexicon has brings its words; a mistyped one keeps
    // the row's words and is named by the row's check.
    const std::vector<std::string>& readings = setup_.lexicon.Readings(draft_.rows()[r].character);
    Apply(std::find(readings.begin(), readings.end(), text) != readings.end()
              ? draft_.ChooseReading(r, text, setup_.lexicon)
              : draft_.ChangeCell(r, RowColumn::Reading, 0, text));
  } else if (IsWordColumn(column)) {
    Apply(draft_.ChangeCell(r, RowColumn::Word, static_cast<std::size_t>(column - kFirstWordColumn),
                            text));
  } else if (column < kStatusColumn) {
    Apply(draft_.ChangeCell(r, RowColumn::WordPinyin,
                            static_cast<std::size_t>(column - kFirstPinyinColumn), text));
  }
  if (!draft_.IsModified()) RefreshSoon();
}

void LessonWindow::OnRowDragged(int fromVisual, int toVisual) {
  // The header only shows the move; the lesson's order is the truth, so the
  // header is put back and the lesson reordered.
  {
    const QSignalBlocker blocker(table_->verticalHeader());
    table_->verticalHeader()->moveSection(toVisual, fromVisual);
  }
  Apply(draft_.MoveRow(static_cast<std::size_t>(fromVisual), static_cast<std::size_t>(toVisual)));
}

void LessonWindow::OfferWords(const QPoint& where) {
  const QModelIndex index = table_->indexAt(where);
  if (!index.isValid()) return;
  const auto r = static_cast<std::size_t>(index.row());
  QMenu menu(this);
  if (IsWordColumn(index.column())) {
    const auto word = static_cast<std::size_t>(index.column() - kFirstWordColumn);
    const std::vector<LexiconWord> further = FurtherWords(draft_.rows()[r], setup_.lexicon);
    for (const LexiconWord& candidate : further) {
      menu.addAction(Q(candidate.word + "  " + candidate.pinyin), this,
                     [this, r, word, candidate] { Apply(draft_.ReplaceWord(r, word, candidate)); });
    }
    if (further.empty()) menu.addAction("没有更多建议的词；可以直接输入")->setEnabled(false);
    menu.addSeparator();
  }
  menu.addAction("删除这一行", this, [this, r] { Apply(draft_.DeleteRow(r)); });
  menu.exec(table_->viewport()->mapToGlobal(where));
}

void LessonWindow::Warn(const QString& title, const std::string& text) {
  QMessageBox::warning(this, title, Q(text));
}

bool LessonWindow::MayDropChanges() {
  if (!draft_.IsModified()) return true;
  const auto answer = QMessageBox::question(
      this, "课程还没有保存", "这课的修改还没有保存。要先保存吗？",
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Cancel) return false;
  return answer == QMessageBox::Discard || SaveLesson();
}

void LessonWindow::StartFromText(const std::string& text) {
  const LessonFromTextResult made = LessonFromText(text, {}, setup_.lexicon);
  if (!made.problem.empty()) {
    Warn("没有可学的字", made.problem);
    return;
  }
  hold_.reset();
  name_.clear();
  draft_ = LessonDraft();
  draft_.ReplaceAll(made.rows);  // a new lesson is unsaved
  Refresh();
  if (!made.note.empty()) statusBar()->showMessage(Q(made.note));
}

void LessonWindow::NewLesson() {
  if (!MayDropChanges()) return;
  const std::optional<std::string> text = AskNewLessonText(this, setup_.firstGradeList);
  if (text) StartFromText(*text);
}

void LessonWindow::OpenLesson() {
  if (!MayDropChanges()) return;
  QStringList names;
  for (const std::string& name : shelf_.Names()) names << Q(name);
  if (names.isEmpty()) {
    QMessageBox::information(this, "打开课程", "还没有保存过课程。请用“新建”做一课。");
    return;
  }
  bool chosen = false;
  const QString name = QInputDialog::getItem(this, "打开课程", "课程：", names, 0, false, &chosen);
  if (!chosen) return;
  LessonShelf::Hold hold = shelf_.Take(S(name));
  if (!hold.lock) return Warn("打不开课程", hold.problem);
  const LessonOnDisk lesson = ReadLessonFolder(shelf_.FolderOf(S(name)));
  if (!lesson.problem.empty()) return Warn("打不开课程", lesson.problem);
  hold_ = std::move(hold.lock);
  name_ = S(name);
  draft_ = LessonDraft(lesson.rows);
  Refresh();
}

bool LessonWindow::SaveLesson() {
  if (std::string problem = LessonProblem(draft_.rows(), setup_.lexicon); !problem.empty()) {
    Warn("还不能保存", problem);
    return false;
  }
  if (name_.empty()) {
    bool chosen = false;
    const std::string name = S(QInputDialog::getText(this, "保存课程", "给这课起个名字：",
                                                     QLineEdit::Normal, "", &chosen));
    if (!chosen) return false;
    if (std::string problem = LessonNameProblem(name); !problem.empty()) {
      Warn("不能用这个名字", problem);
      return false;
    }
    const std::vector<std::string> names = shelf_.Names();
    if (std::find(names.begin(), names.end(), name) != names.end() &&
        QMessageBox::question(this, "保存课程", Q("已经有一课叫“" + name + "”了。要替换它吗？")) !=
            QMessageBox::Yes)
      return false;
    LessonShelf::Hold hold = shelf_.Take(name);
    if (!hold.lock) {
      Warn("保存不了", hold.problem);
      return false;
    }
    hold_ = std::move(hold.lock);
    name_ = name;
  }
  if (std::string problem = shelf_.Save(name_, draft_.rows(), setup_.lexicon, setup_.voices);
      !problem.empty()) {
    Warn("保存不了", problem);
    return false;
  }
  draft_.MarkSaved();
  Refresh();
  statusBar()->showMessage(Q("已保存在 " + shelf_.FolderOf(name_).string()));
  return true;
}

void LessonWindow::RenameLesson() {
  if (name_.empty()) return Warn("重命名", "这课还没有保存；保存时就可以起名字。");
  bool chosen = false;
  const std::string name = S(
      QInputDialog::getText(this, "重命名课程", "新名字：", QLineEdit::Normal, Q(name_), &chosen));
  if (!chosen || name == name_) return;
  if (std::string problem = shelf_.Rename(name_, name); !problem.empty())
    return Warn("重命名不了", problem);
  name_ = name;
  Refresh();
}

void LessonWindow::DeleteLesson() {
  if (name_.empty()) return Warn("删除", "这课还没有保存，不用删除。");
  if (QMessageBox::question(this, "删除课程",
                            Q("真的要删除课程“" + name_ + "”吗？删除后不能恢复。")) !=
      QMessageBox::Yes)
    return;
  hold_.reset();
  if (std::string problem = shelf_.Delete(name_); !problem.empty()) {
    hold_ = std::move(shelf_.Take(name_).lock);
    return Warn("删除不了", problem);
  }
  name_.clear();
  draft_ = LessonDraft();
  Refresh();
}

void LessonWindow::ImportLesson() {
  if (!MayDropChanges()) return;
  const QString file = QFileDialog::getOpenFileName(this, "导入课程", QString(),
                                                    "课程表格 (*.tsv *.txt);;所有文件 (*)");
  if (file.isEmpty()) return;
  const WholeFile bytes = ReadWholeFile(file.toStdString(), kMaxLessonFileBytes + 1);
  if (!bytes) return Warn("导入不了", "读不了这个文件（" + bytes.Reason() + "）");
  const LessonTsv tsv = ParseLessonTsv(bytes.bytes);
  if (!tsv.problem.empty()) return Warn("导入不了", tsv.problem);
  hold_.reset();
  name_.clear();
  draft_ = LessonDraft();
  draft_.ReplaceAll(tsv.rows);
  Refresh();
}

void LessonWindow::ExportLesson() {
  if (std::string problem = LessonProblem(draft_.rows(), setup_.lexicon); !problem.empty())
    return Warn("还不能导出", problem);
  const QString file =
      QFileDialog::getSaveFileName(this, "导出课程", Q(name_ + ".tsv"), "课程表格 (*.tsv)");
  if (file.isEmpty()) return;
  int error = 0;
  if (!ReplaceFile(file.toStdString(), FormatLessonTsv(draft_.rows()), TargetLock::Check, &error))
    Warn("导出不了", WriteFailureMessage(file.toStdString(), error));
}

bool LessonWindow::SavedAndUnchanged() {
  if (!name_.empty() && !draft_.IsModified()) return true;
  return QMessageBox::question(this, "先保存", "要先保存这课才能用。现在保存吗？") ==
             QMessageBox::Yes &&
         SaveLesson();
}

void LessonWindow::TryLesson() {
  if (!SavedAndUnchanged()) return;
  const std::filesystem::path program = ChildProgramPath();
  if (!QProcess::startDetached(Q(program.string()), {}, Q(shelf_.FolderOf(name_).string())))
    Warn("试不了", "启动不了快乐识字（" + program.string() + "）；请检查它是否已安装");
}

void LessonWindow::MakeMenuLesson() {
  if (!SavedAndUnchanged()) return;
  if (std::string problem =
          shizi::MakeMenuLesson(shelf_.FolderOf(name_), setup_.userFolder, setup_.voices);
      !problem.empty())
    return Warn("设不了", problem);
  QMessageBox::information(this, "设为菜单打开的课程",
                           Q("以后从菜单打开快乐识字，学的就是“" + name_ + "”。原来的课程留在 " +
                             (setup_.userFolder / kPreviousMenuLesson).string() +
                             "；用“恢复内置课程”可以回到内置的 400 个字。"));
}

void LessonWindow::RestoreBuiltIn() {
  if (std::string problem = RestoreBuiltInLesson(setup_.builtIn, setup_.userFolder, setup_.voices);
      !problem.empty())
    return Warn("恢复不了", problem);
  QMessageBox::information(this, "恢复内置课程", "从菜单打开快乐识字，学的又是内置的课程了。");
}

void LessonWindow::closeEvent(QCloseEvent* event) {
  if (MayDropChanges()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace shizi
