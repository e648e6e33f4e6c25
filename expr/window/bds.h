// The expression window: an entry box, a compute key, the result label, auto-copy and nine
// labels that insert operators and functions.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace abacor {

class ClipboardReader;
class ExprEvaluator;
class InsertLabel;
enum class Selection;

class BDS : public QWidget {
    Q_OBJECT
  public:
    // Shows the failure message: title, text, error icon, one OK button; modal.
    using ErrorBox =
        std::function<void(QWidget* parent, const QString& title, const QString& text)>;

    explicit BDS(QWidget* parent = nullptr);
    ~BDS() override;

    // Replaces the message box of this window (tests capture it instead of blocking).
    void set_error_box(ErrorBox box);
    // The message box that windows created from now on use; an empty function restores the
    // real box.
    static void set_default_error_box(ErrorBox box);

    // Evaluates the entry box (the compute key).
    void Cmd_BDS_Click();
    // Puts `text` into the entry box over the selection, caret behind it.
    void insert_text(const QString& text);

    static constexpr int client_width = 441;   // 6615 twips
    static constexpr int client_height = 225;  // 3375 twips

  signals:
    // F2: the window wants to give way to the main window. Whoever listens closes this window
    // and opens the other.
    void swapRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void build();
    // The failure message of the evaluation.
    void report_error();
    // A paste that did not fit: a note beside the box of how much of it went in.
    void report_cut_paste(std::size_t kept_bytes);
    // Every paste into the entry box comes here: read off the UI thread, with a time limit,
    // and never more than the box takes.
    void paste(Selection selection);
    void insert_pasted(const std::string& utf8, bool cut);
    void show_entry_menu(const QPoint& global_pos);
    void reset_hover();
    bool is_swap_key(QEvent* event) const;

    QLabel* Label3 = nullptr;
    QCheckBox* C_AutoCopy = nullptr;
    QLineEdit* T_BDS = nullptr;
    QLabel* L_BDS = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Cmd_BDS = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    std::array<InsertLabel*, 9> insert_labels_{};

    std::unique_ptr<ExprEvaluator> evaluator_;
    std::unique_ptr<ClipboardReader> clipboard_reader_;
    ErrorBox error_box_;
    bool centred_ = false;
};

}  // namespace abacor
