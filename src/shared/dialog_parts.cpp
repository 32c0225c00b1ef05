/*
 * Builds the small widgets the dialogs share and turns their ticks into export options and list
 * contents. NewCheckBox and NewGroup create captioned controls, and NewGroup moves each control
 * into its group's vertical layout. ExportOptions walks the language list through LanguageTicked
 * and then checks the three kind boxes to fill a TExportOptions. ListTexts reuses the data
 * module's ComboQuery, so it closes that query both before and after each read, and FillCheckList
 * shows the texts it returns as checkable items.
 */
#include "shared/dialog_parts.h"

#include "data/data_module.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace tav::shared {

QCheckBox *NewCheckBox(const char *caption, bool checked, QWidget *parent)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setChecked(checked);
    return box;
}

QGroupBox *NewGroup(const char *caption, std::initializer_list<QWidget *> controls, QWidget *parent)
{
    auto *group = new QGroupBox(QString::fromUtf8(caption), parent);
    auto *layout = new QVBoxLayout(group);
    for (QWidget *control : controls) {
        // Each control becomes a child of the group, even one created with the dialog as parent,
        // so it is shown, hidden and destroyed with the group.
        control->setParent(group);
        layout->addWidget(control);
    }
    return group;
}

bool LanguageTicked(tav::report::TExportLanguage language, const QCheckBox *greek, const QCheckBox *english,
                    const QCheckBox *italian)
{
    switch (language) {
    case tav::report::TExportLanguage::Greek:
        return greek->isChecked();
    case tav::report::TExportLanguage::English:
        return english->isChecked();
    case tav::report::TExportLanguage::Italian:
        return italian->isChecked();
    }
    // Reached only for a value outside the three cases, which then counts as not ticked.
    return false;
}

tav::report::TExportOptions ExportOptions(const QCheckBox *greek, const QCheckBox *english,
                                          const QCheckBox *italian, const QCheckBox *text,
                                          const QCheckBox *page, const QCheckBox *desktop,
                                          const QString &fileName)
{
    using tav::report::TExportKind;
    tav::report::TExportOptions options;
    // Languages follow the order of ExportLanguages, not the order of the boxes, and a language
    // whose box is unticked is left out.
    for (const tav::report::TExportLanguage language : tav::report::ExportLanguages)
        if (LanguageTicked(language, greek, english, italian))
            options.Languages.append(language);
    // Each pair ties a box to its kind, so ticked Text and Desktop boxes give Kinds {Text,
    // Desktop} in that order, and no ticked box gives an empty Kinds.
    for (const auto &[kind, box] :
         {std::pair{TExportKind::Text, text}, {TExportKind::Page, page}, {TExportKind::Desktop, desktop}})
        if (box->isChecked())
            options.Kinds.append(kind);
    options.FileName = fileName;
    return options;
}

QStringList ListTexts(const QStringList &sql, const QString &param, const QVariant &value)
{
    TQuery &query = TavrolinDM().ComboQuery;
    // The shared query may still hold an earlier statement or open result, so it is closed and its
    // SQL cleared before the new lines go in.
    query.Close();
    query.SQL().Clear();
    for (const QString &line : sql)
        query.SQL().Add(line);
    // An empty parameter name means a statement without parameters, and value is then not used.
    if (!param.isEmpty())
        query.ParamByName(param).SetValue(value);
    query.Open();
    QStringList texts;
    // Only the first column of each row is read, so three rows give three strings and an empty
    // result gives an empty list.
    for (query.First(); !query.Eof(); query.Next())
        texts.append(query.Fields()[0].AsString());
    // Closing afterwards leaves the shared query free for the next caller.
    query.Close();
    return texts;
}

void FillCheckList(QListWidget &list, const QStringList &texts, int checked)
{
    list.clear();
    for (int i = 0; i < texts.size(); ++i) {
        auto *item = new QListWidgetItem(texts[i], &list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Items before position `checked` are ticked: with checked 2 and three texts the first two
        // are ticked and the third is not, the default 0 ticks none, and a value above the count
        // ticks all.
        item->setCheckState(i < checked ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace tav::shared
