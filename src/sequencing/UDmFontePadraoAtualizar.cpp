/*
 * Replaces the contents of six reference tables of funding sources (origins, applications,
 * breakdowns, details, sources and the source combinations) with lists built into the program for
 * the working year. tabelasFontes turns a year into those lists without touching the database. It
 * returns the four code-and-name tables as they stand, the sources valid in that year with their
 * year-dependent names and breakdown flag, and the combinations parsed from the court's published
 * text. ExecutarScripts reads the year from the client query's Mexer field, deletes all six tables
 * and inserts the lists again through one prepared statement per table. All of this runs in one
 * transaction, committed before the closing message or rolled back on any exception.
 * atualizaFontesPadrao runs it on the registered instance when there is one, else on a temporary
 * one.
 */
#include "sequencing/UDmFontePadraoAtualizar.h"

#include "core/BaseDados.h"
#include "core/Concorrencia.h"
#include "core/Funcoes.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

// When set, atualizaFontesPadrao runs on this instance; the destructor clears it only when it
// points to the instance being destroyed.
TDmFontePadraoAtualizar *DmFontePadraoAtualizar = nullptr;

namespace {

// The origin codes and names inserted into pr_origem in this order, kept as two-character strings
// with the leading zero, the same form the first part of each combination code uses.
const CodigoNome kOrigens[] = {
    {"01", "Recursos Ordinários / Livres"},
    {"02", "Transferências do FUNDEB"},
    {"03", "Transferências Voluntárias"},
    {"04", "Alienação de Bens"},
    {"05", "Operações de Crédito"},
    {"06", "Contratos de Rateio de Consórcios Públicos"},
    {"08", "Regime Próprio de Previdência"},
    {"09", "Transferências de Programas"},
    {"10", "Antecipação da Receita Orçamentária - ARO"},
    {"11", "Programas/Transferências Voluntárias Anteriores a 2013 Reclassificados"},
    {"12", "Transferências Voluntárias – Emendas Individuais (§ 13, art. 166 da CF)"},
    {"13", "Apoio Financeiro aos Municípios - AFM"},
    {"94", "Valores Restituíveis"},
    {"99", "Outras Origens"},
};

// The application codes and names for pr_aplicacao, matching the second part of each combination
// code.
const CodigoNome kAplicacoes[] = {
    {"01", "Educação"},
    {"02", "Saúde"},
    {"03", "Previdência"},
    {"04", "Direitos da Criança e do Adolescente"},
    {"05", "Consórcios Intermunicipais - Contrato de Rateio"},
    {"06", "SUAS"},
    {"07", "Recursos de Livre Movimentação"},
    {"99", "Outras Áreas"},
};

// The breakdown codes and names for pr_desdobramento, matching the third part of a combination
// code; many sources' combinations carry "00" here.
const CodigoNome kDesdobramentos[] = {
    {"00", "Detalhamento a Classificar"},
    {"01", "Transferências Voluntárias Públicas"},
    {"02", "Transferências Voluntárias Privadas"},
    {"03", "Operações de Crédito Internas"},
    {"04", "Operações de Crédito Externas"},
    {"05", "Transferências de Programas Estaduais"},
    {"06", "Transferências de Programas Federais"},
    {"07", "Programas/Transferências Voluntárias Anteriores a 2013 Reclassificados"},
};

// The detail codes and names for pr_detalhamento, matching the fourth part of a combination code.
const CodigoNome kDetalhamentos[] = {
    {"00", "Título a Classificar"},
    {"01", "Transferências Voluntárias Estaduais"},
    {"02", "Transferências Voluntárias Federais"},
    {"03", "Outras Transferências Voluntárias Públicas"},
    {"04", "Transf. Voluntárias de Entidades Gov. Nacionais - ECA/FMDCA"},
    {"05", "Fundo do Idoso, inclusive art. 9º IN RFB nº 1131/2011"},
    {"06", "Bloco de Financiamento da Proteção Social Básica (SUAS)"},
    {"07", "Bloco de Financiamento da Proteção Sociais Especial (SUAS)"},
    {"08", "Componente para Qualificação da Gestão (SUAS)"},
    {"09", "Bloco de Investimentos (SUAS)"},
    {"10", "Contribuições e Legados de Entidades não Governamentais - ECA/FMDCA"},
    {"11", "Fundo do Idoso, inclusive art. 9º IN RFB nº 1131/2011 - Não Governamentais"},
    {"12", "Transferências Voluntárias Privadas Internas"},
    {"13", "Transferências Voluntárias Privadas Externas"},
    {"14", "Operações de Crédito Internas - Mobiliárias"},
    {"15", "Operações de Crédito Internas - Contratos"},
    {"16", "Operações de Crédito Externas - Mobiliárias"},
    {"17", "Operações de Crédito Externas- Contratos"},
    {"18", "Transferências de Outros Programas"},
    {"19", "Outros Programas SUAS"},
    {"20", "Transferências do SUS"},
    {"21", "Programas/Transferências Voluntárias Anteriores a 2013 Reclassificados"},
    {"22", "Operações de Crédito Anteriores a 2013 Reclassificadas"},
    {"23", "Bloco de Financiamento da Proteção Social Especial de Média Complexidade - Portaria MDS 113/2015"},
    {"24", "Bloco de Financiamento da Proteção Social Especial de Alta Complexidade - Portaria MDS 113/2015"},
    {"25", "Bloco de Financiamento da Gestão do Programa Bolsa Família e Cadastro Único - Portaria MDS 113/2015"},
    {"26", "Bloco de Financiamento da Proteção Social Especial de Média e Alta Complexidade"},
};

// The sources in insertion order with the first year they are valid in (0:
// every year). 101 and 102 are worded by year (the names come apart).
struct FonteDoAno {
    // The source code as the combinations write it, three or four digits.
    const char *fonte;
    // First working year the source is offered in; 0 keeps it in every year.
    int desde;
    // The source's name; null for 101 and 102, whose names tabelasFontes chooses by year.
    const char *nome;
};
// The order here is the order of the rows inserted into PR_FONTEPADRAO. A run for 2021 keeps 1036
// to 1044 and drops 1045 on; a run for 2022 or later keeps all.
const FonteDoAno kFontes[] = {
    {"000", 0, "Recursos Ordinários - Exercício Corrente"},
    {"001", 0, "Receitas de Impostos e de Transferência de Impostos - Educação"},
    {"002", 0, "Receitas de Impostos e de Transferência de Impostos - Saúde"},
    {"003", 0, "Apoio Financeiro aos Municípios – AFM"},
    {"040", 0, "Contribuição para o Regime Próprio de Previdência Social - RPPS"},
    {"068", 0, "Taxa de Administração do RPPS"},
    {"069", 0, "Outros Recursos do RPPS"},
    {"075", 0, "Antecipação da Receita Orçamentária - ARO"},
    {"094", 0, "Valores Restituíveis"},
    {"100", 0, "Recursos do Regime Próprio de Previdência - Plano Previdenciário"},
    {"101", 0, nullptr},
    {"102", 0, nullptr},
    {"103", 0, "Transferência do Salário-Educação"},
    {"104", 0, "Outras Transferências de Recursos do FNDE"},
    {"105", 0, "Transferências de Convênios Vinculados à Educação"},
    {"107", 0, "Royalties do Petróleo Vinculados à Educação"},
    {"303", 0, "Transferências Fundo a Fundo de Recursos do SUS"},
    {"304", 0, "Transferências de Convênios Vinculados à Saúde"},
    {"369", 0, "Outras Transferências Vinculadas à Saúde"},
    {"494", 0, "Bloco de Custeio das Ações e Serviços Públicos de Saúde - Atenção Básica"},
    {"495", 0, "Bloco de Custeio das Ações e Serviços Públicos de Saúde - Média e Alta Complexidade"},
    {"496", 0, "Bloco de Custeio das Ações e Serviços Públicos de Saúde - Vigilância em Saúde"},
    {"497", 0, "Bloco de Custeio das Ações e Serviços Públicos de Saúde - Assistência Farmacêutica"},
    {"498", 0, "Bloco de Custeio das Ações e Serviços Públicos de Saúde - Gestão do SUS"},
    {"499", 0, "Bloco de Investimentos na Rede de Serviços Públicos de Saúde"},
    {"500", 0, "Outros Programas Financiados por Transferências Fundo a Fundo do SUS"},
    {"501", 0, "Transferências de Convênios - Outros"},
    {"502", 0, "Transferências do Fundo Nacional de Assistência Social"},
    {"503", 0, "Recursos Vinculados ao Fundo dos Direitos da Criança e do Adolescente"},
    {"504", 0, "Contribuição de Intervenção no Domínio Econômico - CIDE"},
    {"505", 0, "Contribuição para o Custeio do Serviço de Iluminação Pública - COSIP"},
    {"506", 0, "Recursos de Operações de Crédito"},
    {"507", 0, "Alienação de Bens"},
    {"508", 0, "Recursos de Multas de Trânsito"},
    {"509", 0, "Royalties e Compensações Financeiras"},
    {"510", 0, "Recursos Próprios de Fundos Especiais"},
    {"511", 0, "Recursos de Taxas pelo Exercício do Poder de Polícia"},
    {"512", 0, "Recursos de Contribuições de Melhoria"},
    {"513", 0, "Recursos do Fundo do Idoso"},
    {"514", 0, "Recursos de Convênios com Entidades Privadas"},
    {"515", 0, "Recursos de Depósitos Judiciais"},
    {"516", 0, "Recursos de Preços Públicos"},
    {"517", 0, "Transferências da União - Emendas Parlamentares"},
    {"518", 0, "Transferências Voluntárias Vinculadas à Saúde"},
    {"550", 0, "Recursos do RPPS - Plano Financeiro"},
    {"551", 0, "Recursos do RPPS - Aportes para Cobertura de Insuficiência Financeira"},
    {"552", 0, "Recursos de Alienação de Bens do RPPS"},
    {"555", 0, "Recursos de Consórcios Públicos"},
    {"556", 0, "Recursos de Contratos de Rateio"},
    {"879", 0, "Transferências de Programas - Criança e Adolescente"},
    {"880", 0, "Transferências Voluntárias Privadas - Criança e Adolescente"},
    {"900", 0, "Transferências de Programas - Assistência Social (SUAS)"},
    {"932", 0, "Outros Programas do SUAS"},
    {"933", 0, "Outros Programas do SUAS - Transferências Federais"},
    {"934", 0, "Bloco de Financiamento da Proteção Social Básica"},
    {"935", 0, "Bloco de Financiamento da Proteção Social Especial"},
    {"936", 0, "Componente para Qualificação da Gestão do SUAS"},
    {"937", 0, "Bloco de Investimentos do SUAS"},
    {"938", 0, "Proteção Social Especial de Média Complexidade"},
    {"939", 0, "Proteção Social Especial de Alta Complexidade"},
    {"940", 0, "Gestão do Programa Bolsa Família e do Cadastro Único"},
    {"941", 0, "Proteção Social Especial de Média e Alta Complexidade"},
    {"999", 0, "Outras Fontes de Recursos"},
    {"1000", 0, "Contrato de Rateio de Consórcio Público - Saúde"},
    {"1001", 0, "Contrato de Rateio de Consórcio Público - Educação"},
    {"1002", 0, "Contrato de Rateio de Consórcio Público - Assistência Social"},
    {"1003", 0, "Contrato de Rateio de Consórcio Público - Infraestrutura"},
    {"1004", 0, "Contrato de Rateio de Consórcio Público - Outras Áreas"},
    {"1005", 0, "Transferências Voluntárias Estaduais"},
    {"1006", 0, "Transferências Voluntárias Federais"},
    {"1007", 0, "Outras Transferências Voluntárias Públicas"},
    {"1008", 0, "Transferências Voluntárias Privadas Internas"},
    {"1009", 0, "Operações de Crédito Internas - Contratos"},
    {"1010", 0, "Operações de Crédito Externas - Contratos"},
    {"1011", 0, "Transferências de Outros Programas"},
    {"1012", 0, "Transferências Voluntárias Privadas Externas"},
    {"1013", 0, "Transferências de Programas Estaduais"},
    {"1014", 0, "Programas/Transferências Voluntárias Anteriores a 2013 Reclassificados"},
    {"1016", 0, "Emendas Individuais - Transferências Especiais"},
    {"1017", 0, "Emendas Individuais - Transferências com Finalidade Definida"},
    {"1018", 0, "Emendas de Bancada"},
    {"1019", 0, "Bloco de Custeio - Atenção Primária - Coronavírus (COVID-19)"},
    {"1020", 0, "Bloco de Custeio das Ações e Serviços Públicos de Saúde – Grupo de Atenção de Média e Alta "
                "Complexidade Ambulatorial e Hospitalar - Coronavírus (COVID-19)"},
    {"1021", 0, "Bloco de Custeio - Assistência Farmacêutica - Coronavírus (COVID-19)"},
    {"1022", 0, "Assistência Social - Coronavírus (COVID-19)"},
    {"1023", 0, "Auxílio Financeiro - Lei Complementar nº 173/2020"},
    {"1024", 0, "Transferências de Programas Federais - Coronavírus (COVID-19)"},
    {"1025", 0, "Auxílio Emergencial à Cultura - Lei nº 14.017/2020"},
    {"1026", 0, "Recursos de Precatórios do FUNDEF"},
    {"1027", 0, "Recursos de Compensação Previdenciária"},
    {"1028", 0, "Recursos da Contribuição Patronal ao RPPS"},
    {"1029", 0, "Recursos de Parcelamentos de Débitos com o RPPS"},
    {"1030", 0, "Recursos de Aportes para Cobertura de Déficit Atuarial"},
    {"1031", 0, "Transferências de Programas Estaduais - Saúde"},
    {"1032", 0, "Recursos de Multas Ambientais"},
    {"1033", 0, "Recursos do Fundo Municipal de Meio Ambiente"},
    {"1034", 0, "Transferências Voluntárias Federais - Saúde"},
    {"1035", 0, "Recursos de Alienação de Imóveis"},
    {"1036", 2021, "Transferências do FUNDEB - Complementação da União – VAAF – percentual mínimo de 70% "
                   "estabelecido no inciso XI do art. 212-A da CF"},
    {"1037", 2021, "Transferências do FUNDEB - Complementação da União - VAAF - parcela de até 30%"},
    {"1038", 2021, "Transferências do FUNDEB - Complementação da União - VAAT - Educação Infantil"},
    {"1039", 2021, "Transferências do FUNDEB - Complementação da União - VAAT - Despesas de Capital"},
    {"1040", 2021, "Transferências do FUNDEB - Complementação da União - VAAR"},
    {"1041", 2021, "Transferências de Recursos do FNDE referentes ao Programa Dinheiro Direto na Escola (PDDE)"},
    {"1042", 2021, "Transferências de Recursos do FNDE - Programa Nacional de Alimentação Escolar (PNAE)"},
    {"1043", 2021, "Transferências de Recursos do FNDE - Programa Nacional de Apoio ao Transporte Escolar (PNATE)"},
    {"1044", 2021, "Outras Transferências de Recursos do FNDE"},
    {"1045", 2022, "Recursos Livres - Superávit Financeiro de Exercícios Anteriores"},
    {"1046", 2022, "Recursos do RPPS - Superávit Financeiro de Exercícios Anteriores"},
    {"1047", 2022, "Alienação de Bens - Superávit Financeiro de Exercícios Anteriores"},
    {"1048", 2022, "Valores Restituíveis - Depósitos Judiciais"},
    {"1049", 2022, "Recursos do RPPS - Plano Financeiro - Superávit de Exercícios Anteriores"},
    {"1050", 2022, "Outros Recursos Ordinários"},
    {"1051", 2022, "Transferências provenientes do Governo Federal destinadas ao vencimento dos agentes comunitários "
                   "de saúde e dos agentes de combate às endemias"},
    {"1052", 2022, "Transferência da União Referente à Compensação Financeira de Recursos Minerais"},
    {"1053", 2022, "Transferências Federais - Assistência Financeira ao Piso Salarial da Enfermagem"},
    {"1054", 2022, "Transferências Federais - Assistência Financeira Complementar"},
    {"1055", 2022, "Transferências Federais - Incentivo Financeiro da Atenção Primária"},
    {"1056", 2022, "Receitas de Impostos Vinculadas à Educação - Superávit de Exercícios Anteriores"},
    {"1057", 2022, "Auxílio Financeiro - Outorga Crédito Tributário ICMS - Art. 5º, Inciso V, EC nº 123/2022 - "
                   "Recursos Livres"},
    {"1058", 2022, "Receitas de Alienações de Ativos - Recursos Vinculados ao RPPS (Plano Financeiro)"},
    {"1059", 2022, "Receitas de Alienações de Ativos - Recursos Vinculados ao RPPS (Plano Previdenciário)"},
};

// The sources that may not be broken down (101 and 102 also up to 2020).
const QStringList kSemDesdobramento = {
    "040", "068", "069", "075", "094", "100", "103", "104", "105", "303", "304", "369", "501", "502", "503",
    "505", "506", "507", "508", "509", "510", "511", "512", "513", "514", "515", "516", "550", "551", "552",
    "555", "556", "999"};

// The combinations as the court publishes them: a source, a colon, its rows
// origin.application.breakdown.detail separated by commas; sources by
// semicolons. A source may come back later, and a combination twice.
const char *const kAssociacoes =
    "000: 01.07.00.00; 001: 01.07.00.00; 040: 08.03.00.00; 068: 01.99.00.00; 069: 01.99.00.00; "
    "075: 10.01.00.00, 10.02.00.00, 10.99.00.00; 094: 94.99.00.00; 100: 08.03.00.00; 101: 02.01.00.00; "
    "102: 02.01.00.00; 103: 01.01.00.00; 104: 01.01.00.00; 105: 04.01.00.00; 107: 99.01.00.00; "
    "303: 01.02.00.00; 304: 04.02.00.00; 369: 09.02.05.20, 09.02.06.20; 495: 09.02.05.20, 09.02.06.20; "
    "496: 09.02.05.20, 09.02.06.20; 497: 09.02.05.20, 09.02.06.20; 498: 09.02.05.20, 09.02.06.20; "
    "499: 09.02.05.20, 09.02.06.20; 500: 09.02.05.20, 09.02.06.20; 501: 04.99.00.00; 502: 04.99.00.00; "
    "503: 04.04.00.00; 504: 99.99.00.00; 505: 99.99.00.00; 506: 04.99.00.00; 507: 99.99.00.00; "
    "508: 99.99.00.00; 509: 99.99.00.00; 510: 01.07.00.00; 511: 01.07.00.00; 512: 99.99.00.00; "
    "513: 99.04.00.00; 514: 99.99.00.00; 515: 99.99.00.00; 516: 01.07.00.00; 550: 08.03.00.00; "
    "551: 08.03.00.00; 552: 04.99.00.00; 555: 99.99.00.00; 556: 99.99.00.00; 879: 09.04.05.04, 09.04.06.04; "
    "880: 03.04.02.10; 900: 03.06.02.11, 09.06.05.05, 09.06.06.05; 934: 09.06.05.06, 09.06.06.06; "
    "935: 09.06.05.07, 09.06.06.07; 936: 09.06.05.08, 09.06.06.08; 937: 09.06.05.09, 09.06.06.09; "
    "999: 01.01.00.00, 01.02.00.00, 01.99.00.00; 1000: 06.05.00.00; 1001: 06.05.00.00; 1002: 06.05.00.00; "
    "1003: 06.05.00.00; 1004: 06.05.00.00; "
    "1005: 03.01.01.01, 03.02.01.01, 03.04.01.01, 03.05.01.01, 03.99.01.01; "
    "1006: 03.01.01.02, 03.02.01.02, 03.04.01.02, 03.05.01.02, 03.99.01.02; "
    "1007: 03.01.01.03, 03.02.01.03, 03.04.01.03, 03.05.01.03, 03.99.01.03; "
    "1008: 03.01.02.12, 03.02.02.12, 03.04.02.12, 03.05.02.12, 03.99.02.12; "
    "1009: 05.01.03.15, 05.02.03.15, 05.05.03.15, 05.99.03.15; "
    "1010: 05.01.04.17, 05.02.04.17, 05.05.04.17, 05.99.04.17; "
    "1011: 09.01.05.18, 09.02.05.18, 09.05.05.18, 09.99.05.18, 09.01.06.18, 09.02.06.18, 09.04.06.18, 09.05.06.18, 09.99.06.18; "
    "1012: 03.01.02.13, 03.02.02.13, 03.05.02.13, 03.99.02.13; 933: 09.06.06.19; "
    "517: 99.01.00.00, 99.02.00.00; 003: 13.07.00.00; 001: 01.01.01.01; 002: 01.07.00.00; 369: 09.02.07.20; "
    "494: 09.02.05.20, 09.02.06.20, 12.02.06.20; 495: 09.02.07.20, 12.02.06.20; "
    "496: 09.02.07.20, 12.02.06.20; 497: 09.02.07.20, 12.02.06.20; 498: 09.02.07.20, 12.02.06.20; "
    "499: 09.02.07.20, 12.02.06.20; 500: 09.02.07.20, 12.02.06.20; 517: 99.01.00.00, 99.02.00.00; "
    "518: 09.02.05.20, 09.02.06.20, 12.02.06.20; 879: 09.04.07.04; 900: 09.06.07.05; 932: 09.06.06.19; "
    "933: 09.06.06.19; 934: 09.06.07.06; 935: 09.06.07.07; 936: 09.06.07.08; 937: 09.06.07.09; "
    "938: 09.06.05.23, 09.06.06.23; 939: 09.06.05.24, 09.06.06.24; 940: 09.06.05.25, 09.06.06.25; "
    "941: 09.06.05.26, 09.06.06.26; "
    "1006: 12.01.01.02, 12.02.01.02, 12.04.01.02, 12.05.01.02, 12.06.01.02, 12.99.01.02; 1009: 05.99.03.22; "
    "1011: 09.04.05.18, 09.06.05.19, 09.06.06.19, 12.01.06.18, 12.02.06.18, 12.04.06.18, 12.05.06.18, 12.06.06.18, 12.99.06.18; "
    "1013: 09.01.05.18; 1014: 11.01.07.21, 11.02.07.21, 11.99.07.21; 1019: 09.02.06.20; 1020: 09.02.06.20; "
    "1022: 09.06.06.19; 1023: 99.02.05.18; 1024: 09.99.06.18; 1025: 99.99.00.00; 1026: 99.99.00.00; "
    "1027: 99.99.00.00; 1028: 99.99.00.00; 1016: 12.99.00.00; 1017: 12.99.00.00; 1018: 12.99.00.00; "
    "1031: 99.99.06.18; 1034: 03.02.01.02; 1041: 09.01.06.00; 1042: 09.01.06.00; 1043: 09.01.06.00; "
    "1044: 09.01.06.00; "
    ;
// Added from 2022 on, numbered after the ones above.
const char *const kAssociacoesDe2022 =
    "1021: 09.06.05.19; "
    "1017: 12.01.01.02, 12.06.01.02, 12.02.01.02, 12.99.01.02, 12.01.00.00, 12.06.00.00, 12.02.00.00; "
    "1045: 01.07.00.00; 1046: 08.03.00.00; 1047: 04.99.00.00; 1048: 94.99.00.00; 1049: 08.03.00.00; "
    "1050: 01.99.00.00; 1051: 09.02.06.20; 1052: 99.99.00.00; 1053: 09.99.06.18; 1054: 09.99.06.18; "
    "1055: 09.99.06.18; 1056: 01.01.00.00; 1057: 01.07.00.00; 1058: 04.03.00.00; 1059: 04.03.00.00; "
    ;

void acrescentaAssociacoes(std::vector<AssociaFonte> &destino, const char *texto)
{
    // The trailing "; " leaves a last group of one space, which SkipEmptyParts does not drop; it
    // has no colon, so the size check below discards it.
    for (const QString &grupo : QString::fromUtf8(texto).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList lados = grupo.split(QLatin1Char(':'));
        // A group without exactly one colon is skipped whole rather than read in part.
        if (lados.size() != 2)
            continue;
        // Split without SkipEmptyParts, so every comma-separated entry makes one row.
        for (const QString &linha : lados[1].split(QLatin1Char(','))) {
            // value() yields an empty string for a missing part, so a code with fewer than four
            // dotted parts still gives a full row, its trailing fields empty.
            const QStringList p = linha.trimmed().split(QLatin1Char('.'));
            // Duplicates are not merged: a source that comes back later in the text, or a
            // combination listed twice, adds its rows again, each with its own CODIGO.
            destino.push_back({lados[0].trimmed(), p.value(0), p.value(1), p.value(2), p.value(3)});
        }
    }
}

// Copies a fixed table into a vector; N is deduced from the array, so an entry added above needs
// no count changed here.
template <std::size_t N>
std::vector<CodigoNome> lista(const CodigoNome (&t)[N])
{
    return {std::begin(t), std::end(t)};
}

}  // namespace

// Builds everything from the constant tables and the year alone, with no database access, so the
// same year always gives the same lists.
TabelasFontes tabelasFontes(int ano)
{
    TabelasFontes t;
    t.origens = lista(kOrigens);
    t.aplicacoes = lista(kAplicacoes);
    t.desdobramentos = lista(kDesdobramentos);
    t.detalhamentos = lista(kDetalhamentos);
    // Decides the wording and breakdown flag of 101 and 102: up to 2020 they are the 60% and 40%
    // shares, from 2021 on the minimum 70% and maximum 30%.
    const bool ate2020 = ano <= 2020;
    for (const FonteDoAno &f : kFontes) {
        // For 2021, a source with desde 2022 is skipped, while one with 2021 or 0 is kept.
        if (f.desde != 0 && ano < f.desde)
            continue;
        const QString fonte = QString::fromLatin1(f.fonte);
        // For 101 and 102 this name is replaced just below.
        QString nome = QString::fromUtf8(f.nome);
        // For 101 and 102 this result is overridden just below, since neither is in the list.
        bool semDesdobramento = kSemDesdobramento.contains(fonte);
        if (fonte == QLatin1String("101") || fonte == QLatin1String("102")) {
            const bool minimo = fonte == QLatin1String("101");
            nome = ate2020 ? (minimo ? QStringLiteral("Fundeb 60%") : QStringLiteral("Fundeb 40%"))
                           : (minimo ? QStringLiteral("Fundeb mínimo 70% - inciso XI do art. 212-A da CF")
                                     : QStringLiteral("Fundeb máximo 30% - inciso XI do art. 212-A da CF"));
            // 101 and 102 may not be broken down up to 2020, and may from 2021 on.
            semDesdobramento = ate2020;
        }
        // PERM_DESDOBR is "N" for a source that may not be broken down and "S" otherwise: "040"
        // gives "N", "1005" gives "S", and "101" gives "N" for 2020 and "S" for 2021.
        t.fontes.push_back({fonte, nome, semDesdobramento ? QStringLiteral("N") : QStringLiteral("S")});
    }
    // The main combinations are added for every year, including rows for sources the year's source
    // list drops, such as 1041 to 1044 in a run for 2020.
    acrescentaAssociacoes(t.associacoes, kAssociacoes);
    // From 2022 on the additions are appended after the main list, so their CODIGO numbers
    // continue from its last one.
    if (ano > 2021)
        acrescentaAssociacoes(t.associacoes, kAssociacoesDe2022);
    return t;
}

// Only names the object; the constructor does not register it in the global pointer.
TDmFontePadraoAtualizar::TDmFontePadraoAtualizar(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DmFontePadraoAtualizar"));
}

TDmFontePadraoAtualizar::~TDmFontePadraoAtualizar()
{
    // A temporary instance, such as the one atualizaFontesPadrao makes, leaves a pointer to
    // another instance untouched.
    if (DmFontePadraoAtualizar == this)
        DmFontePadraoAtualizar = nullptr;
}

// Runs one statement through DM's shared qrAtualiza query, replacing whatever SQL it held.
void TDmFontePadraoAtualizar::ExecSQL(const QString &sql)
{
    DM->qrAtualiza.SQL = sql;
    DM->qrAtualiza.ExecSQL();
}

// Replaces the six tables as one unit and reports the outcome to the user: either every new row is
// committed or the old ones stay.
void TDmFontePadraoAtualizar::ExecutarScripts()
{
    db::Connection &c = DM->Conexao;
    // The whole replacement, kept as one callable so it can run either inside the caller's
    // transaction or through escreveSemEsperar. Each run reads the year again and starts from the
    // deletes, so an attempt made again starts over.
    auto substitui = [this, &c] {
        // The year is the Mexer field of the client query's current row; the query is opened only
        // when it is closed, and is left open.
        if (!DM->QRCliente.Active())
            DM->QRCliente.Open();
        const int ano = DM->QRCliente.FieldByName(QStringLiteral("Mexer"))->AsInteger();
        const TabelasFontes t = tabelasFontes(ano);

        // The combination rows, whose columns hold the codes of the other five tables, are deleted
        // first and inserted last; every row of each table goes, not only the year's.
        for (const char *tabela : {"pr_associafontes", "pr_fontepadrao", "pr_detalhamento", "pr_desdobramento",
                                   "pr_aplicacao", "pr_origem"})
            ExecSQL(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));

        // One prepared statement per table, bound per row, in the run's
        // transaction.
        auto insere = [&c](const QString &sql, const auto &linhas, auto valores) {
            // Prepared once per table and reused for all its rows.
            db::Statement st(c, sql);
            for (const auto &l : linhas) {
                st.bindAll(valores(l));
                st.Execute();
            }
        };
        // The four code-and-name tables share this mapping, code first and name second, matching
        // their insert's column order.
        auto par = [](const CodigoNome &l) { return QVariantList{l.codigo, l.nome}; };
        insere(QStringLiteral("INSERT INTO pr_origem(ORIGEM, NOME_ORIGEM) values (?, ?)"), t.origens, par);
        insere(QStringLiteral("INSERT INTO pr_aplicacao(APLICACAO, NOME_APLICACAO) values (?, ?)"), t.aplicacoes, par);
        insere(QStringLiteral("INSERT INTO pr_desdobramento(DESDOBRAMENTO, NOME_DESDOBRAMENTO) values (?, ?)"),
               t.desdobramentos, par);
        insere(QStringLiteral("INSERT INTO pr_detalhamento(DETALHAMENTO, NOME_DETALHAMENTO) values (?, ?)"),
               t.detalhamentos, par);
        insere(QStringLiteral("INSERT INTO PR_FONTEPADRAO(FONTE, NOME_FONTE, PERM_DESDOBR) VALUES (?, ?, ?)"), t.fontes,
               [](const FontePadrao &f) { return QVariantList{f.fonte, f.nome, f.permDesdobr}; });
        // Declared inside substitui, so each attempt numbers the combinations from 1 again; the
        // pre-increment gives the first row 1.
        int codigo = 0;
        insere(QStringLiteral("INSERT INTO PR_ASSOCIAFONTES(CODIGO, FONTE, ORIGEM, APLICACAO, DESDOBRAMENTO, "
                              "DETALHAMENTO) VALUES (?, ?, ?, ?, ?, ?)"),
               t.associacoes, [&codigo](const AssociaFonte &a) {
                   // The element's five parts go in as source, origin, application, breakdown and
                   // detail, in the insert's column order.
                   return QVariantList{++codigo, a[0], a[1], a[2], a[3], a[4]};
               });
    };
    try {
        // Committed before the end message: the message never announces
        // rows that did not reach the database.
        if (c.InTransaction()) {
            // When the caller already has a transaction open, the work runs in it directly, and
            // this commit ends the caller's transaction too, with whatever else it held.
            substitui();
            c.Commit();
        } else {
            // Two stations starting together on a new year both seed: the
            // second must neither freeze on the first's deletes nor fail on
            // them once committed, so it tries again, for a bounded time.
            escreveSemEsperar(c, EsperaBloqueioMs,
                              textoBloqueio(QStringLiteral("O cadastro de fontes de recursos do VESPRA")), substitui);
        }
    } catch (const std::exception &e) {
        // A failed run keeps nothing: the six tables stay as they were.
        if (c.InTransaction())
            c.Rollback();
        // Reached both for a failure inside substitui and for any exception from the path through
        // escreveSemEsperar; the message carries the exception's text.
        uniShowMessage(QStringLiteral("O seguinte erro ocorreu:") + QString::fromStdString(e.what()), ui::mtWarning);
        // Returns before the end message, so the user sees only the error.
        return;
    }
    // Shown only after the new rows were committed without an exception.
    uniShowMessage(QStringLiteral("Fim da atualização de fontes do VESPRA"), ui::mtWarning);
}

// Runs the update on the registered instance when there is one; otherwise it uses a temporary that
// lives only for this call.
void atualizaFontesPadrao()
{
    if (DmFontePadraoAtualizar) {
        DmFontePadraoAtualizar->ExecutarScripts();
        return;
    }
    // Its destructor leaves the global pointer as it is, null here in any case.
    TDmFontePadraoAtualizar dm;
    dm.ExecutarScripts();
}
