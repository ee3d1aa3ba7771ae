// Namespaces of the freight-management services and their data contracts,
// with the short keys that their contract texts use.
#include "services/contracts/contract_texts.h"

namespace services::contracts::texts {

// clang-format off
extern const char* const kFreightNamespaces = R"contract(
namespace CTe = ${datacontract}/2004/07/Dominio.ObjetosDeValor.CTe
namespace Dominio.Enumeradores = ${datacontract}/2004/07/Dominio.Enumeradores
namespace Embarcador.Carga = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga
namespace Embarcador.Carga.MontagemCarga = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga
namespace Embarcador.ConfiguracaoContabil = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil
namespace Embarcador.CTe = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe
namespace Embarcador.Documentos = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Documentos
namespace Embarcador.Enumeradores = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores
namespace Embarcador.Escrituracao = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Escrituracao
namespace Embarcador.Filial = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Filial
namespace Embarcador.Financeiro = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Financeiro
namespace Embarcador.Frete = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Frete
namespace Embarcador.Frota = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Frota
namespace Embarcador.ICMS = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.ICMS
namespace Embarcador.ISS = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.ISS
namespace Embarcador.Localidade = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Localidade
namespace Embarcador.Logistica = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Logistica
namespace Embarcador.NFe = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe
namespace Embarcador.Pedido = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido
namespace Embarcador.Pessoas = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas
namespace Embarcador.Produtos = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Produtos
namespace Embarcador.Usuarios = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Embarcador.Usuarios
namespace Enumerador = ${datacontract}/2004/07/Dominio.ObjetosDeValor.Enumerador
namespace MDFe = ${datacontract}/2004/07/Dominio.ObjetosDeValor.MDFe
namespace Message = ${msschemas}/Message
namespace ObjetosDeValor = ${datacontract}/2004/07/Dominio.ObjetosDeValor
namespace Serialization.Arrays = ${msschemas}/2003/10/Serialization/Arrays
namespace VOZ.WebService = ${datacontract}/2004/07/VOZ.WebService
namespace WebService = ${datacontract}/2004/07/Dominio.ObjetosDeValor.WebService
namespace WebService.Carga = ${datacontract}/2004/07/Dominio.ObjetosDeValor.WebService.Carga
namespace WebService.Carga.Agrupamento = ${datacontract}/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Agrupamento
namespace WebService.Carga.Resumo = ${datacontract}/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo
namespace WebService.CargaCancelamento = ${datacontract}/2004/07/Dominio.ObjetosDeValor.WebService.CargaCancelamento
namespace WebService.Carregamento.EncaixeRetira = ${datacontract}/2004/07/Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira
namespace WebService.CTe = ${datacontract}/2004/07/Dominio.ObjetosDeValor.WebService.CTe
namespace WebService.GestaoPatio = ${datacontract}/2004/07/Dominio.ObjetosDeValor.WebService.GestaoPatio
namespace WebService.MDFe = ${datacontract}/2004/07/Dominio.ObjetosDeValor.WebService.MDFe
namespace WebService.NFe = ${datacontract}/2004/07/Dominio.ObjetosDeValor.WebService.NFe
namespace WebService.Ocorrencia = ${datacontract}/2004/07/Dominio.ObjetosDeValor.WebService.Ocorrencia
namespace WebService.Pedido = ${datacontract}/2004/07/Dominio.ObjetosDeValor.WebService.Pedido
namespace WebService.Rest = ${datacontract}/2004/07/Dominio.ObjetosDeValor.WebService.Rest
namespace WebService.Rest.Unilever = ${datacontract}/2004/07/Dominio.ObjetosDeValor.WebService.Rest.Unilever
# Every complex type also has the class of its global element.
elements all
)contract";
// clang-format on

}  // namespace services::contracts::texts
