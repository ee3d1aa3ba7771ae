// The fourteen contract modules. Each builds its run-time types once
// (Contract; Build makes a fresh copy) and registers its interfaces and
// types (Register) when the module's load step runs; nothing is unregistered.
#pragma once

#include <memory>

#include "platform/soap/contract_module.h"

namespace services::contracts {

#define ORBEX_CONTRACT_MODULE(name)                                                 \
  namespace name {                                                                  \
  std::unique_ptr<soap::ContractModule> Build();                                    \
  const soap::ContractModule& Contract();                                           \
  void Register(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& types); \
  }

ORBEX_CONTRACT_MODULE(WSIntegracaoRavex)
ORBEX_CONTRACT_MODULE(WSIntegracaoSafeTrace)
ORBEX_CONTRACT_MODULE(WS_CEP)
ORBEX_CONTRACT_MODULE(WSCargas)
ORBEX_CONTRACT_MODULE(WSNFe)
ORBEX_CONTRACT_MODULE(WSCTe)
ORBEX_CONTRACT_MODULE(WSMDFe)
ORBEX_CONTRACT_MODULE(InvoiceCareServices1)
ORBEX_CONTRACT_MODULE(WS_MDE)
ORBEX_CONTRACT_MODULE(U_RoterizacaoVisilogWS)
ORBEX_CONTRACT_MODULE(ApisulLogProd)
ORBEX_CONTRACT_MODULE(WS_PamCard)
ORBEX_CONTRACT_MODULE(U_AverbacaoSeguroATM)
ORBEX_CONTRACT_MODULE(ApisulLog)

#undef ORBEX_CONTRACT_MODULE

}  // namespace services::contracts
