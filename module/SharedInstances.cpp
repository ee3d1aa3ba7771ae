// Creation order of the shared instances; each form or data module joins
// the table at its place as it is built.
#include "module/SharedInstances.h"

#include "data/DataModule_Library.h"
#include "errors/U_Erro.h"
#include "forms/TF_PesquisaGlobal.h"
#include "forms/TF_PesquisaGlobal2.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TF_PesquisaGlobal5Report.h"
#include "platform/ui/form.h"

namespace orbex {

std::function<void(std::string_view event, std::string_view name)> SharedInstanceTrace;

namespace {

struct SharedInstance {
  const char* name;
  void (*create)();
  void (*release)();
};

/// Clears the variable first, then destroys what it held.
template <class T>
void ReleaseInto(T*& variable, std::string_view name) {
  T* object = variable;
  variable = nullptr;
  if (!object) return;
  if (SharedInstanceTrace) SharedInstanceTrace("releasing", name);
  object->Free();
}

void CreatePesquisaGlobal() { F_PesquisaGlobal = ui::Create<TF_PesquisaGlobal>(nullptr); }
void ReleasePesquisaGlobal() { ReleaseInto(F_PesquisaGlobal, "F_PesquisaGlobal"); }
void CreatePesquisaGlobal2() { F_PesquisaGlobal2 = ui::Create<TF_PesquisaGlobal2>(nullptr); }
void ReleasePesquisaGlobal2() { ReleaseInto(F_PesquisaGlobal2, "F_PesquisaGlobal2"); }

void CreatePesquisaGlobal5() { F_PesquisaGlobal5 = ui::Create<TF_PesquisaGlobal5>(nullptr); }
void ReleasePesquisaGlobal5() { ReleaseInto(F_PesquisaGlobal5, "F_PesquisaGlobal5"); }
void CreatePesquisaGlobal5Report() { F_PesquisaGlobal5Report = ui::Create<TF_PesquisaGlobal5Report>(nullptr); }
void ReleasePesquisaGlobal5Report() { ReleaseInto(F_PesquisaGlobal5Report, "F_PesquisaGlobal5Report"); }

void CreateErro() { F_Erro = ui::Create<TF_Erro>(nullptr); }
void ReleaseErro() { ReleaseInto(F_Erro, "F_Erro"); }

void CreateDataModule() {
  DataModule_Library = ui::Create<TDataModule_Library>(nullptr);
  DataModule_Library->DataModuleCreate();
}
void ReleaseDataModule() { ReleaseInto(DataModule_Library, "DataModule_Library"); }

// The lookups and the error dialog come first (F_PesquisaGlobal,
// F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report, F_Erro),
// then the data module.
const SharedInstance kInstances[] = {
    {"F_PesquisaGlobal", CreatePesquisaGlobal, ReleasePesquisaGlobal},
    {"F_PesquisaGlobal2", CreatePesquisaGlobal2, ReleasePesquisaGlobal2},
    {"F_PesquisaGlobal5", CreatePesquisaGlobal5, ReleasePesquisaGlobal5},
    {"F_PesquisaGlobal5Report", CreatePesquisaGlobal5Report, ReleasePesquisaGlobal5Report},
    {"F_Erro", CreateErro, ReleaseErro},
    {"DataModule_Library", CreateDataModule, ReleaseDataModule},
};

}  // namespace

void CreateSharedInstances() {
  for (const auto& instance : kInstances) {
    instance.create();
    if (SharedInstanceTrace) SharedInstanceTrace("created", instance.name);
  }
}

void ReleaseSharedInstances() {
  for (const auto& instance : kInstances) instance.release();
}

}  // namespace orbex
