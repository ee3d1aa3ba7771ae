// The language dispatcher and translation components linked to it.
#include <gtest/gtest.h>

#include "platform/lang/language_dispatcher.h"
#include "platform/lang/translation.h"

namespace {

// A form-like translation component bound to two properties of "a form".
struct TranslatedForm {
  // Both fields hold whatever text the translation's setters last wrote, so the tests read them to
  // see which language was applied.
  std::string caption = "Relatorio";
  std::string data_field = "CODIGO";
  lang::Translation translation;

  TranslatedForm() {
    // DataField is excluded, so the edtCodigo entry below never writes data_field; the check
    // ignores case, since "datafield" also matches.
    translation.SetExcludedProperties({"FieldName", "DataField", "SQL"});
    // Texts follow the dispatcher's language numbers: 1 Portuguese, 2 Spanish, 3 English.
    translation.Add("F_Print_Form5", "Caption", {"Relatorio", "Reporte", "Report"},
                    [this](const std::string& t) { caption = t; });
    translation.Add("edtCodigo", "DataField", {"CODIGO", "CODIGO_ES", "CODE"},
                    [this](const std::string& t) { data_field = t; });
    translation.AddString("MsgDlgWarning", {"Warning", "Advertencia", "Warning"});
  }
};

TEST(LanguageDispatcher, StartsInPortugueseWithThreeLanguages) {
  lang::LanguageDispatcher dispatcher;
  // Languages are numbered from 1, and a new dispatcher starts at 1.
  EXPECT_EQ(dispatcher.ActiveLanguage(), 1);
  EXPECT_EQ(dispatcher.Language(), "Portuguese");
  EXPECT_EQ(dispatcher.LangNames(), (std::vector<std::string>{"Portuguese", "Spanish", "English"}));
}

TEST(LanguageDispatcher, LinkedComponentsFollowEveryChange) {
  lang::LanguageDispatcher dispatcher;
  TranslatedForm a, b;
  // Both forms link to one dispatcher, so each SetActiveLanguage reaches both of them.
  a.translation.SetDispatcher(&dispatcher);
  b.translation.SetDispatcher(&dispatcher);
  dispatcher.SetActiveLanguage(2);
  EXPECT_EQ(a.caption, "Reporte");
  EXPECT_EQ(b.caption, "Reporte");
  dispatcher.SetActiveLanguage(3);
  EXPECT_EQ(a.caption, "Report");
  EXPECT_EQ(a.translation.GetString("MsgDlgWarning"), "Warning");
  dispatcher.SetActiveLanguage(1);
  EXPECT_EQ(b.caption, "Relatorio");
}

TEST(LanguageDispatcher, ComponentLinkedLaterTakesTheActiveLanguage) {
  lang::LanguageDispatcher dispatcher;
  dispatcher.SetActiveLanguage(3);
  TranslatedForm form;
  // Linking applies the dispatcher's current language at once: language 3, chosen before the link,
  // still gives "Report".
  form.translation.SetDispatcher(&dispatcher);
  EXPECT_EQ(form.caption, "Report");
}

TEST(LanguageDispatcher, ExcludedPropertiesAreNeverTranslated) {
  lang::LanguageDispatcher dispatcher;
  TranslatedForm form;
  form.translation.SetDispatcher(&dispatcher);
  dispatcher.SetActiveLanguage(3);
  EXPECT_EQ(form.data_field, "CODIGO");
  EXPECT_TRUE(form.translation.IsExcluded("datafield"));
}

TEST(LanguageDispatcher, NumberOutsideTheLanguagesSelectsTheFirst) {
  lang::LanguageDispatcher dispatcher;
  // Each pass first selects 2, so ending on 1 shows that the out-of-range number reset the choice
  // rather than leaving it unchanged.
  for (int wrong : {0, 4, -1, 99}) {
    dispatcher.SetActiveLanguage(2);
    dispatcher.SetActiveLanguage(wrong);
    EXPECT_EQ(dispatcher.ActiveLanguage(), 1) << wrong;
  }
}

TEST(LanguageDispatcher, SelectsByNameWithoutCase) {
  lang::LanguageDispatcher dispatcher;
  EXPECT_TRUE(dispatcher.SetLanguage("spanish"));
  EXPECT_EQ(dispatcher.ActiveLanguage(), 2);
  // An unknown name returns false and keeps the previous language.
  EXPECT_FALSE(dispatcher.SetLanguage("Klingon"));
  EXPECT_EQ(dispatcher.ActiveLanguage(), 2);
}

TEST(LanguageDispatcher, DestroyedComponentUnlinksAndDestroyedDispatcherReleasesComponents) {
  auto dispatcher = std::make_unique<lang::LanguageDispatcher>();
  {
    TranslatedForm gone;
    gone.translation.SetDispatcher(dispatcher.get());
  }
  // The component left scope, and its destructor removed it from Linked.
  EXPECT_TRUE(dispatcher->Linked().empty());
  TranslatedForm form;
  form.translation.SetDispatcher(dispatcher.get());
  dispatcher.reset();
  // Destroying the dispatcher nulls the pointer held by form, which outlives it.
  EXPECT_EQ(form.translation.Dispatcher(), nullptr);
}

TEST(Translation, MissingTextFallsBackToTheFirstLanguage) {
  lang::Translation translation;
  std::string hint;
  // Only two texts are given, the second empty; language 3 has no text, so the first one is
  // applied.
  translation.Add("B_Sair", "Hint", {"Fechar a janela", ""}, [&](const std::string& t) { hint = t; });
  translation.SetActiveLanguage(3);
  EXPECT_EQ(hint, "Fechar a janela");
  // A key that was never added returns the fallback passed in.
  EXPECT_EQ(translation.GetString("nothing", "fallback"), "fallback");
}

}  // namespace
