// The transfer types of the transport-management service, by namespace, in declaration order.
#include "services/logistics/tables.h"

namespace talmo::services::logistics {

// Supplies the text from which catalogue() builds the transfer types. An "ns" line opens a
// namespace, in the short form that dataContractNamespace() completes, and the lines up to the
// next one belong to it. The same short name may occur in several namespaces, as Pedido and
// Motorista do, and a use then adds @ and the namespace. Types may refer to ones declared further
// down: Cliente uses GrupoPessoa, which comes later under Embarcador.Pessoas. They can also refer
// to themselves through arrays, as Veiculo does with Reboques, so code following the references
// has to stop at types already visited.
const char* typeCatalogueTable()
{
    // The number in parentheses is the count of properties, so it changes with the list: Filial
    // (4) in Dominio.ObjetosDeValor has Codigo, CodigoIntegracao, Descricao and CNPJ. Indented
    // lines continue the entry above. "retorno" and "paginacao" lines name a wrapper and its
    // content: RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU holds PaginacaoOfMDFeUBGeyIFJ, which holds
    // ArrayOfMDFe from WebService.MDFe. Spellings such as PendeciaDocumentos or StatusMaritme are
    // contract names and must not be tidied up. Keep the file in UTF-8, since values such as
    // Poupança are decoded as such.
    return R"table(
ns CTe
array ArrayOfObservacao
type Observacao (2): Identificador string; Descricao string

ns Dominio.ObjetosDeValor
array ArrayOfMotorista
type Cliente (46): CPFCNPJ string; RGIE string; CodigoCNAE string; RazaoSocial string; NomeFantasia string;
    TipoPessoa TipoPessoa; Endereco string; Numero string; Complemento string; Bairro string; CEP string;
    Localidade Localidade@Dominio.ObjetosDeValor; Telefone1 string; Telefone2 string; Email string;
    EmailContato string; EmailContador string; CodigoAtividade int; CodigoIntegracao string;
    CodigoDocumento string; Exportacao boolean; ClienteExterior boolean; CodigoPais int; NomePais string;
    CidadeExterior string; IndicadorIE IndicadorIE; InscricaoSuframa string; InscricaoST string;
    Observacao string; CodigoGrupoPessoa string; GrupoPessoa GrupoPessoa; Latitude string; Longitude string;
    RaioEmMetros int; AtualizarEndereco boolean; SalvarEndereco boolean; EnderecoDigitado string;
    Celular string; Fax string; DataCadastro string; ExigeAgendamento boolean; Ativo boolean;
    NaoUsarConfiguracaoEmissao boolean; ValorMinimoCarga decimal; RegimeTributario RegimeTributario;
    InscricaoMunicipal string
type Empresa (37): CNPJ string; InscricaoEstadual string; InscricaoMunicipal string; RazaoSocial string;
    NomeFantasia string; Logradouro string; Numero string; Complemento string; Bairro string; CEP string;
    Localidade Localidade@Dominio.ObjetosDeValor; Telefone string; Email string; CodigoIntegracao string;
    RNTRC string; CNAE string; RegimeTributario RegimeTributario; OptanteSimplesNacional boolean;
    EmiteCTe boolean; EmiteMDFe boolean; EmiteNFSe boolean; SerieCTe int; SerieMDFe int; Ambiente TipoAmbiente;
    CertificadoValidade string; CertificadoSerie string; Ativo boolean; EmpresaMatriz boolean; Site string;
    Contato string; TelefoneContato string; EmailAdministrativo string; CodigoEmpresaPai int;
    Homologada boolean; Responsavel string; CPFResponsavel string; Observacao string
type Filial (4): Codigo int; CodigoIntegracao string; Descricao string; CNPJ string
type Localidade (9): Codigo int; CodigoIBGE int; Descricao string; SiglaUF string; Estado string; Pais string;
    CodigoPais int; CEP string; Regiao string
type Motorista (5): CPF string; Nome string; RG string; DataNascimento string; Telefone string

ns Embarcador.CTe
array ArrayOfCTe
array ArrayOfDadosAverbacao
array ArrayOfDocumentoAnterior
array ArrayOfDocumentoAnteriorPapel
array ArrayOfModalAereoManuseio
array ArrayOfModalAquaviarioBalsa
array ArrayOfModalAquaviarioContainer
array ArrayOfModalAquaviarioContainerDocumento
array ArrayOfModalFerroviarioFerrovia
array ArrayOfModalMultimodalContainer
array ArrayOfModalMultimodalContainerDocumento
array ArrayOfNFe
array ArrayOfNotaFiscal
array ArrayOfObservacao
array ArrayOfOutroDocumento
array ArrayOfProdutoPerigoso
array ArrayOfQuantidadeCarga
array ArrayOfSeguro
array ArrayOfTokenCte
type ApoliceSeguro (13): NumeroApolice string; NumeroAverbacao string; Seguradora Seguradora;
    CNPJSeguradora string; NomeSeguradora string; Responsavel ResponsavelSeguro; ValorMercadoria decimal;
    DataInicioVigencia string; DataFimVigencia string; Observacao string; Ativo boolean; Codigo int;
    CodigoIntegracao string
type CTe (67): Chave string; Numero int; Serie int; Modelo string; DataEmissao dateTime; TipoCTe TipoCTE;
    TipoServico TipoServico; TipoTomador TipoTomador; TipoPagamento TipoPagamento; TipoAmbiente TipoAmbiente;
    CFOP int; NaturezaOperacao string; Remetente Cliente; Destinatario Cliente; CPFCNPJExpedidor string;
    CPFCNPJRecebedor string; Tomador Cliente; Emitente Empresa@Dominio.ObjetosDeValor;
    LocalidadeInicioPrestacao Localidade@Dominio.ObjetosDeValor;
    LocalidadeFimPrestacao Localidade@Dominio.ObjetosDeValor; CodigoIBGEEmissao string; ValorFrete FreteValor;
    ValorTotalPrestacaoServico decimal; ValorAReceber decimal; ValorTotalMercadoria decimal; ICMS ICMS; ISS ISS;
    InformacaoCarga InformacaoCarga; QuantidadesCarga ArrayOfQuantidadeCarga; Seguros ArrayOfSeguro;
    NFes ArrayOfNFe; NotasFiscais ArrayOfNotaFiscal@Embarcador.CTe; OutrosDocumentos ArrayOfOutroDocumento;
    DocumentosAnteriores ArrayOfDocumentoAnterior; ProdutosPerigosos ArrayOfProdutoPerigoso;
    Observacoes ArrayOfObservacao@Embarcador.CTe; ObservacoesFisco ArrayOfObservacao@CTe;
    InformacaoModal InformacaoModal; CTeAnulacao CTeAnulacao; CTeComplementar CTeComplementar@Embarcador.CTe;
    CTeSubstituicao CTeSubstituicao; Duplicata Duplicata; Protocolo int; ProtocoloAutorizacao string;
    DataAutorizacao dateTime; MensagemSefaz string; SituacaoSefaz SituacaoCTeSefaz; Retira boolean;
    DetalhesRetira string; Globalizado boolean; ValorDesconto decimal; ValorPedagio decimal;
    CodigoIntegracao string; NumeroPedido string; NumeroCarga string; NumeroBooking string; NumeroOS string;
    NumeroControle string; ObservacaoGeral string; CaracteristicaServico string;
    CaracteristicaTransporte string; DataPrevistaEntrega dateTime; Lotacao boolean;
    TipoDocumento TipoDocumentoCTe; XML string; PDF string; UnidadeMedida UnidadeMedida@Embarcador.CTe
type CTeAnulacao (2): ChaveCTeAnulado string; DataEventoDesacordo string
type CTeComplementar (1): ChaveCTeComplementado string
type CTeSubstituicao (11): ChaveCTeSubstituido string; ChaveNFeTomador string; ChaveCTeTomador string;
    ChaveCTeAnulacao string; CNPJTomador string; ModeloDocumento string; Serie int; Subserie int; Numero int;
    DataEmissao string; ValorDocumento decimal
type DadosAverbacao (23): ChaveCTe string; NumeroCTe int; SerieCTe int; CNPJEmitente string;
    NumeroAverbacao string; Protocolo string; DataAverbacao dateTime; DataRetorno dateTime;
    Seguradora SeguradoraAverbacao; Integradora IntegradoraAverbacao; Tipo TipoAverbacaoCTe;
    Situacao StatusAverbacaoCTe; Forma FormaAverbacaoCTE; TipoDocumento TipoDocumentoAverbacao;
    MensagemRetorno string; CodigoRetorno string; ValorMercadoria decimal; Apolice ApoliceSeguro;
    NumeroCarga string; NumeroBooking string; NumeroOS string; SituacaoFechamento SituacaoAverbacaoFechamento;
    Percentual decimal
type DocumentoAnterior (2): Emissor Cliente; DocumentosPapel ArrayOfDocumentoAnteriorPapel
type DocumentoAnteriorPapel (5): Tipo string; Serie string; Subserie string; Numero string; DataEmissao string
type Duplicata (3): Numero string; DataVencimento string; Valor decimal
type InformacaoCarga (9): ProdutoPredominante string; OutrasCaracteristicas string; ValorTotalCarga decimal;
    ValorCargaAverbacao decimal; PesoBruto decimal; PesoCubado decimal; MetrosCubicos decimal; Volumes int;
    Acondicionamento AcondicionamentoCarga
type InformacaoModal (25): Modal TipoModal; Rodoviario ModalRodoviario; Aereo ModalAereo;
    Aquaviario ModalAquaviario; Ferroviario ModalFerroviario; Dutoviario ModalDutoviario;
    Multimodal ModalMultimodal; RNTRC string; DataPrevistaEntrega string; IndicadorLotacao boolean; CIOT string;
    NumeroMinuta string; NumeroOperacional string; DataPrevistaVoo string; ClasseTarifa string;
    CodigoTarifa string; ValorTarifa decimal; NumeroBooking string; Direcao DirecaoViagemMultimodal;
    TipoTrafego TipoTrafego; FerroviaResponsavel FerroviaResponsavel; FluxoFerroviario string;
    ValorFreteTrafegoMutuo decimal; ModalProposta ModalPropostaMultimodal; TipoCobranca TipoCobrancaMultimodal
type ModalAereo (8): NumeroMinuta string; NumeroOperacional string; DataPrevistaEntrega string; Dimensao string;
    UnidadeMedida UnidadeDeMedidaCTeAereo; ClasseTarifa string; ValorTarifa decimal;
    Manuseios ArrayOfModalAereoManuseio
type ModalAereoManuseio (1): Informacao InformacaoManuseio
type ModalAquaviario (6): ValorPrestacao decimal; ValorAFRMM decimal; NumeroViagem string; Direcao string;
    Balsas ArrayOfModalAquaviarioBalsa; Containers ArrayOfModalAquaviarioContainer
type ModalAquaviarioBalsa (1): Descricao string
type ModalAquaviarioContainer (6): Numero string; Lacre1 string; Lacre2 string; Lacre3 string;
    DataPrevista string; Documentos ArrayOfModalAquaviarioContainerDocumento
type ModalAquaviarioContainerDocumento (5): Tipo string; Serie string; Numero string; Chave string;
    UnidadeMedidaRateada decimal
type ModalDutoviario (3): ValorTarifa decimal; DataInicio string; DataFim string
type ModalFerroviario (7): TipoTrafego TipoTrafego; FerroviaResponsavel FerroviaResponsavel;
    FluxoFerroviario string; ValorFreteTrafegoMutuo decimal; ChaveCTeFerroviaOrigem string; NumeroVagao string;
    Ferrovias ArrayOfModalFerroviarioFerrovia
type ModalFerroviarioFerrovia (1): CNPJ string
type ModalMultimodal (3): NumeroCOTM string; IndicadorNegociavel boolean;
    Containers ArrayOfModalMultimodalContainer
type ModalMultimodalContainer (5): Numero string; Lacre string; TipoPropriedade TipoPropriedadeContainer;
    DataPrevista string; Documentos ArrayOfModalMultimodalContainerDocumento
type ModalMultimodalContainerDocumento (5): Tipo string; Serie string; Numero string; Chave string;
    UnidadeMedidaRateada decimal
type ModalRodoviario (6): RNTRC string; DataPrevistaEntrega string; IndicadorLotacao boolean; CIOT string;
    Veiculos ArrayOfVeiculo@Embarcador.Frota; Motoristas ArrayOfMotorista@Dominio.ObjetosDeValor
type NFe (16): Chave string; PIN string; DataPrevista string; Numero int; Serie string; ValorTotal decimal;
    Peso decimal; PesoLiquido decimal; Volumes int; DataEmissao dateTime; CFOP int; NumeroPedido string;
    CPFCNPJRemetente string; CPFCNPJDestinatario string; Modelo ModeloNotaFiscal; Classificacao ClassificacaoNFe
type NotaFiscal (17): Numero string; Serie string; Modelo string; DataEmissao dateTime; CFOP int;
    BaseCalculoICMS decimal; ValorICMS decimal; BaseCalculoICMSST decimal; ValorICMSST decimal;
    ValorProdutos decimal; ValorTotal decimal; Peso decimal; PIN string; NumeroRomaneio string;
    NumeroPedido string; CPFCNPJRemetente string; CPFCNPJDestinatario string
type Observacao (2): Identificador string; Descricao string
type OutroDocumento (11): Tipo TipoOutroDocumento; Descricao string; Numero string; DataEmissao string;
    Valor decimal; Serie string; ChaveAcesso string; CNPJEmitente string; ModeloDocumento string;
    DataPrevista string; NumeroControle string
type ProdutoPerigoso (9): NumeroONU string; NomeApropriado string; ClasseRisco string; GrupoEmbalagem string;
    QuantidadeTotal string; QuantidadeTipoVolume string; PontoFulgor string;
    UnidadeMedida UnidadeMedida@Dominio.Enumeradores; Quantidade decimal
type QuantidadeCarga (4): UnidadeMedida UnidadeMedida@Embarcador.CTe; Quantidade decimal; TipoMedida string;
    Descricao string
type Seguradora (3): CNPJ string; Nome string; Codigo int
type Seguro (6): Tipo TipoSeguro; Apolice string; NumeroAverbacao string; Valor decimal; Seguradora Seguradora;
    Responsavel ResponsavelSeguro
type TokenCte (1): Token string
type UnidadeMedida (2): Codigo string; Descricao string

ns Embarcador.Carga
array ArrayOfAnexo
array ArrayOfBlocoCarregamento
array ArrayOfCargaPedidoProduto
array ArrayOfCarregamento
array ArrayOfContainer
array ArrayOfDistribuicao
array ArrayOfDivisaoCapacidadeModeloVeicular
array ArrayOfEDINotfis
array ArrayOfFreteNegociadoAprovador
array ArrayOfModeloVeicular
array ArrayOfMotorista
array ArrayOfMotoristaContato
array ArrayOfSchedule
array ArrayOfTerminalPorto
array ArrayOfTipoCargaEmbarcador
array ArrayOfTipoOperacao
array ArrayOfTransbordo
type AgrupamentoCarga (2): CodigoAgrupamento string; Cargas ArrayOfProtocolos@WebService.Carga
type Anexo (3): NomeArquivo string; Extensao string; Arquivo string
type Averbacao (5): NumeroAverbacao string; Seguradora SeguradoraAverbacao; CNPJSeguradora string;
    NumeroApolice string; ValorMercadoria decimal
type BlocoCarregamento (2): Codigo string; Descricao string
type CargaPedidoProduto (8): CodigoProduto string; Descricao string; Quantidade decimal; PesoUnitario decimal;
    PesoTotal decimal; ValorUnitario decimal; ValorTotal decimal; UnidadeMedida string
type Carregamento (14): NumeroCarregamento string; DataCarregamento string; Filial Filial@Embarcador.Filial;
    CodigoTipoOperacao string; CodigoModeloVeicular string; Placa string;
    Motoristas ArrayOfMotorista@Embarcador.Carga; Pedidos ArrayOfProtocolos@WebService.Carga;
    Blocos ArrayOfBlocoCarregamento@Embarcador.Carga; PesoTotal decimal; Observacao string; Situacao string;
    Doca Doca; CentroCusto CentroCusto
type CarregamentoPreCarga (4): NumeroPreCarga string; DataPrevistaCarregamento string;
    Carregamento Carregamento@Embarcador.Carga; Situacao SituacaoCarga
type CentroCusto (2): Codigo string; Descricao string
type Container (15): Numero string; Lacre1 string; Lacre2 string; Lacre3 string; Tara decimal;
    PesoBruto decimal; PesoLiquido decimal; Volume decimal; TipoContainer TipoContainer;
    TipoPropriedade TipoPropriedadeContainer; Refrigerado boolean; Temperatura FaixaTemperatura;
    Probe TipoProbe; DataColeta string; Observacao string
type Distribuicao (3): CNPJ string; Quantidade decimal; Percentual decimal
type DivisaoCapacidadeModeloVeicular (6): Codigo int; Descricao string; Piso int; Coluna int; Capacidade int;
    UnidadeMedida UnidadeDeMedida
type Doca (1): Numero string
type EDINotfis (3): NumeroCarga string; NomeArquivo string; Conteudo string
type EmpresaResponsavel (2): CNPJ string; RazaoSocial string
type FaixaTemperatura (2): Descricao string; CodigoIntegracao string
type FreteNegociado (3): Valor decimal; Observacao string; Aprovadores ArrayOfFreteNegociadoAprovador
type FreteNegociadoAprovador (2): Nome string; Email string
type Funcionario (10): Codigo int; CPF string; Nome string; Matricula string; Cargo string; Setor string;
    Email string; Telefone string; DataAdmissao string; Ativo boolean
type ModeloVeicular (7): Codigo int; CodigoIntegracao string; Descricao string; CapacidadePeso decimal;
    CapacidadeVolume decimal; Tipo TipoModeloVeicularCarga; Divisoes ArrayOfDivisaoCapacidadeModeloVeicular
type Motorista (30): Codigo int; CPF string; Nome string; RG string; OrgaoEmissorRG OrgaoEmissorRG; UFRG string;
    DataNascimento string; CNH string; CategoriaCNH string; DataValidadeCNH string; Telefone string;
    Celular string; Email string; Endereco Endereco; Tipo TipoMotorista; EstadoCivil EstadoCivil;
    Escolaridade Escolaridade; NomeMae string; NomePai string; PIS string; Ativo boolean; DataAdmissao string;
    CodigoIntegracao string; Contatos ArrayOfMotoristaContato; Banco DadosBancarios;
    TipoFavorecido TipoFavorecidoCIOT; TipoPagamento TipoPagamentoCIOT; PossuiCartao boolean; Observacao string;
    Funcionario Funcionario
type MotoristaContato (6): Nome string; Telefone string; Email string; Parentesco TipoParentesco; CPF string;
    Principal boolean
type Navio (10): Codigo int; CodigoIntegracao string; Nome string; IMO string; Irin string;
    CodigoDocumentacao string; Tipo TipoEmbarcacao; Bandeira string; Armador string; Ativo boolean
type Porto (13): Codigo int; CodigoIntegracao string; Descricao string; CodigoIATA string;
    CodigoDocumentacao string; Cidade string; Pais Pais; Terminais ArrayOfTerminalPorto; Latitude string;
    Longitude string; Ativo boolean; PossuiAlfandega boolean; DiasFreeTime int
type PropostaComercial (2): Numero string; Tipo TipoPropostaMultimodal
type Schedule (9): NumeroViagem string; CodigoNavio string; CodigoPortoOrigem string; CodigoPortoDestino string;
    DataPrevistaSaida dateTime; DataPrevistaChegada dateTime; DataDeadLine string;
    Direcao DirecaoViagemMultimodal; Observacao string
type TerminalPorto (12): Codigo int; CodigoIntegracao string; Descricao string; CodigoDocumentacao string;
    CodigoTerminal string; CNPJ string; Endereco string; Ativo boolean; Alfandegado boolean; Latitude string;
    Longitude string; Observacao string
type TipoCargaEmbarcador (7): Codigo int; CodigoIntegracao string; Descricao string; Ativo boolean;
    Perigosa boolean; ControlaTemperatura boolean; CodigoFaixaTemperatura string
type TipoContainer (13): Codigo int; CodigoIntegracao string; Descricao string; Sigla string; Tara decimal;
    CapacidadeMaxima decimal; MetrosCubicos decimal; Comprimento int; Largura int; Altura int;
    Refrigerado boolean; Ativo boolean; TEU int
type TipoDetalhe (2): Codigo string; Descricao string
type TipoOperacao (11): Codigo int; CodigoIntegracao string; Descricao string; Ativo boolean;
    TipoServico TipoServicoCarga; TipoEmissao TipoEmissaoCTeDocumentos; ExigeNotaFiscal boolean;
    PermiteMultiplosDestinatarios boolean; CodigoGrupoPessoa string; TipoCobranca TipoCobrancaMultimodal;
    Observacao string
type Transbordo (6): Sequencia int; CodigoPorto string; CodigoNavio string; NumeroViagem string;
    DataPrevista dateTime; DataRealizada string
type UnidadeDeMedida (3): Codigo string; Descricao string; Sigla string
type Viagem (16): Codigo int; NumeroViagem string; CodigoNavio string; Direcao DirecaoViagemMultimodal;
    CodigoPortoOrigem string; CodigoPortoDestino string; DataSaida dateTime; DataChegada dateTime;
    Schedules ArrayOfSchedule; Transbordos ArrayOfTransbordo; Terminais ArrayOfTerminalPorto;
    Containers ArrayOfContainer; Situacao string; Observacao string; Ativo boolean; CodigoIntegracao string

ns Embarcador.Carga.MontagemCarga
array ArrayOfBlocoCarregamento
type BlocoCarregamento (2): Codigo string; Blocos ArrayOfBlocosPedidosCarregamento

ns Embarcador.ConfiguracaoContabil
array ArrayOfContaContabil
type CentroResultado (2): Codigo string; Descricao string
type ContaContabil (1): Numero string

ns Embarcador.Documentos
array ArrayOfDocumentacao
array ArrayOfProtocolos
type Documentacao (13): Protocolo Protocolos@Embarcador.Documentos; NumeroBooking string; NumeroOS string;
    NumeroCarga string; NumeroControle string; Tipo TipoTrackingDocumentacao;
    Situacao SituacaoTrackingDocumentacao; TipoIMO TipoIMO; DataCriacao dateTime; DataAtualizacao dateTime;
    CodigoNavio string; CodigoPortoOrigem string; CodigoPortoDestino string
type Protocolos (1): Protocolo long

ns Embarcador.Escrituracao
type RetornoIntegracaoPagamento (3): ProtocoloCTe int; DataPagamento string; Mensagem string

ns Embarcador.Filial
type Filial (7): Codigo int; CodigoIntegracao string; Descricao string; CNPJ string; Tipo TipoFilial;
    Situacao SituacaoFilial; Endereco string

ns Embarcador.Financeiro
type CentroResultado (2): Codigo string; Descricao string
type Justificativa (3): Codigo int; Descricao string; Tipo string
type PlanoDeConta (4): Codigo string; Descricao string; NumeroContaContabil string;
    CentroResultado CentroResultado@Embarcador.ConfiguracaoContabil

ns Embarcador.Frete
array ArrayOfComponenteAdicional
type Componente (3): Codigo string; Descricao string; Tipo TipoComponenteFrete
type ComponenteAdicional (4): Componente Componente; Valor decimal; IncluirBaseCalculoICMS boolean;
    IncluirTotalReceber boolean
type FreteRota (16): CodigoTabela string; Descricao string; Origem Localidade@Dominio.ObjetosDeValor;
    Destino Localidade@Dominio.ObjetosDeValor; DistanciaKm int; TempoViagemHoras int; ValorFrete decimal;
    ValorPedagio decimal; ValorTotal decimal; Situacao SituacaoRetornoFreteRota; Mensagem string;
    CodigoTipoCarga string; CodigoModeloVeicular string; Componentes ArrayOfComponenteAdicional; Vazio Vazio;
    Rateio ParametroRateioFormula
type FreteValor (8): FreteProprio decimal; ValorPrestacaoServico decimal; ValorTotalAReceber decimal;
    ValorICMS decimal; ValorISS decimal; ValorPedagio decimal; ComponentesAdicionais ArrayOfComponenteAdicional;
    TipoCalculo TipoCalculoCargaFracionada

ns Embarcador.Frota
array ArrayOfEquipamento
array ArrayOfVeiculo
type Equipamento (17): Codigo int; CodigoIntegracao string; Descricao string; Numero string; Chassi string;
    Ano int; DescricaoMarca string; Modelo Modelo; Tara decimal; Capacidade decimal; Ativo boolean;
    Observacao string; Tecnologia TecnologiaRastreador; Comunicacao TipoComunicacaoRastreador;
    NumeroEquipamentoRastreador string; DataAquisicao string; Horimetro double
type Marca (4): Codigo int; CodigoIntegracao string; Descricao string; Ativo boolean
type Modelo (7): Codigo int; CodigoIntegracao string; Descricao string; Marca Marca; NumeroEixos int;
    Ativo boolean; Segmento SegmentoVeiculo
type Proprietario (7): CPFCNPJ string; Nome string; RNTRC string; TipoProprietario TipoProprietarioVeiculo;
    IE string; UF string; Endereco string
type SegmentoVeiculo (2): Codigo string; Descricao string
type TecnologiaRastreador (3): Codigo int; Descricao string; Integracao TipoIntegracao
type TipoComunicacaoRastreador (2): Codigo string; Descricao string
type Veiculo (54): Codigo int; CodigoIntegracao string; Placa string; Renavam string; Chassi string; UF string;
    RNTRC string; AnoFabricacao int; AnoModelo int; Tara int; CapacidadeKG int; CapacidadeM3 int;
    TipoVeiculo TipoVeiculo; TipoRodado TipoRodado; TipoCarroceria TipoCarroceria;
    TipoPropriedade TipoPropriedadeVeiculo; Proprietario Proprietario; Marca Marca; Modelo Modelo;
    Segmento SegmentoVeiculo; CodigoModeloVeicular string; Reboques ArrayOfVeiculo@Embarcador.Frota;
    Equipamentos ArrayOfEquipamento; Motoristas ArrayOfMotorista@Embarcador.Carga;
    Tecnologia TecnologiaRastreador; Comunicacao TipoComunicacaoRastreador; NumeroEquipamentoRastreador string;
    Cor string; Ativo boolean; DataAquisicao string; ValorAquisicao decimal; Observacao string;
    NumeroFrota string; NumeroMotor string; CapacidadeTanque int; MediaConsumo double; Quilometragem int;
    DataUltimaManutencao string; PossuiRastreador boolean; PossuiTag boolean; NumeroTag string;
    ModoCompraValePedagio ModoCompraValePedagioTarget; TipoCompraValePedagio TipoCompraValePedagio;
    CodigoEmpresa int; CNPJEmpresa string; CodigoCentroResultado string; Latitude double; Longitude double;
    DataUltimaPosicao string; Bloqueado boolean; MotivoBloqueio string; Refrigerado boolean;
    ObservacaoInterna string; Subareas ArrayOfSubareaCliente

ns Embarcador.ICMS
type ICMS (12): CST string; Aliquota decimal; BaseCalculo decimal; Valor decimal;
    PercentualReducaoBaseCalculo decimal; PossuiCreditoPresumido boolean; AliquotaInterna decimal;
    CalcularDiferencial boolean; ValorDiferencial decimal;
    IncluirPedagioBaseCalculo TipoInclusaoPedagioBaseCalculoICMS; ObservacaoCTe string; SimplesNacional boolean

ns Embarcador.ISS
type ISS (6): Aliquota decimal; BaseCalculo decimal; Valor decimal; ValorRetencao decimal;
    PercentualRetencao decimal; IncluirBaseCalculo boolean

ns Embarcador.Localidade
type Endereco (18): Logradouro string; Numero string; Complemento string; Bairro string; CEP string;
    Cidade Localidade@Dominio.ObjetosDeValor; Telefone string; Latitude string; Longitude string;
    TipoArea TipoArea; Raio int; Pais Pais; Regiao Regiao; InscricaoEstadual string; CodigoIntegracao string;
    Fronteira Fronteira; DadosComplementares EnderecoDadosComplementares; Observacao string
type EnderecoDadosComplementares (4): PontoReferencia string; HorarioRecebimento string;
    DiasRecebimento ArrayOfDiaSemana; Restricoes string
type Pais (3): Codigo int; Sigla string; Nome string
type Regiao (4): Codigo int; Descricao string; MesoRegiao MesoRegiao; UnidadeNegocio UnidadeNegocio

ns Embarcador.Logistica
array ArrayOfSubareaCliente
type Fronteira (5): Codigo int; Descricao string; Cidade string; Aduana string; TempoMedioHoras int
type SubareaCliente (5): Codigo int; Descricao string; Tipo TipoTipoSubareaCliente; Latitude string;
    Longitude string

ns Embarcador.NFe
array ArrayOfCanhoto
array ArrayOfCanhotoAvulso
array ArrayOfLote
array ArrayOfNotaFiscal
array ArrayOfNotaFiscalChave
array ArrayOfTokenNF
array ArrayOfVolume
type Canhoto (12): Protocolo int; Numero int; ChaveNFe string; NumeroNota int; SerieNota int;
    DataEnvio dateTime; DataEntrega dateTime; Situacao SituacaoCanhoto;
    Digitalizacao SituacaoDigitalizacaoCanhoto; Tipo TipoCanhoto; Imagem string; Observacao string
type CanhotoAvulso (5): Protocolo int; Numero int; DataEmissao dateTime; Destinatario Pessoa;
    NotasFiscais ArrayOfNotaFiscalChave
type CanhotoNotaFiscal (2): Canhoto Canhoto; NotaFiscal NotaFiscalChave
type Lote (4): Numero string; DataFabricacao string; DataValidade string; Quantidade int
type NotaFiscal (90): Protocolo int; Chave string; Numero int; Serie string; Modelo string;
    DataEmissao dateTime; DataSaida dateTime; NaturezaOperacao string; CFOP int;
    TipoOperacao TipoOperacaoNotaFiscal; Emitente Pessoa; Destinatario Pessoa; CPFCNPJRecebedor string;
    CPFCNPJExpedidor string; CPFCNPJTomador string; CNPJTransportador string; ValorTotal decimal;
    ValorProdutos decimal; ValorFrete decimal; ValorSeguro decimal; ValorDesconto decimal; ValorOutros decimal;
    ValorIPI decimal; ValorICMS decimal; BaseCalculoICMS decimal; ValorICMSST decimal;
    BaseCalculoICMSST decimal; ValorPIS decimal; ValorCOFINS decimal; Importacao boolean; PesoBruto decimal;
    PesoLiquido decimal; MetrosCubicos decimal; Volumes int; QuantidadePallets int; Especie string;
    Marca string; ModalidadeFrete ModalidadePagamentoFrete; Situacao SituacaoNFeSefaz; Status StatusNfe;
    Classificacao ClassificacaoNFe; ModeloNF ModeloNotaFiscal; TipoIntegrada TipoNotaFiscalIntegrada;
    UsoMaterial UsoMaterial; InformacoesComplementares string; InformacoesFisco string; NumeroPedido string;
    NumeroPedidoCliente string; NumeroRomaneio string; NumeroCarga string; NumeroDT string; NumeroOS string;
    NumeroBooking string; NumeroContainer string; NumeroLacre string; Volumes2 ArrayOfVolume; Lotes ArrayOfLote;
    Produtos ArrayOfProduto@Embarcador.Pedido; NumeroCanhoto string; PIN string; DataPrevistaEntrega string;
    DataEntrega dateTime; DataRecebimento dateTime; EntregaParcial boolean; Latitude string; Longitude string;
    XML string; TokenXML string; CodigoIntegracao string; CodigoIntegracaoFilial string; CodigoFilial string;
    TipoDocumento TipoDocumentoCTe; Contabilizacao NotaFiscalContabilizacao; Observacao string;
    ValorMercadoriaAverbacao decimal; ValorICMSDesonerado decimal; PossuiFCP boolean; PossuiFCPST boolean;
    ValorTotalTributos decimal; Urgente boolean; Reentrega boolean; Devolucao boolean; Cancelada boolean;
    ChaveReferenciada string; NumeroFatura string; DataVencimentoFatura string; ValorFatura decimal;
    CodigoCanalEntrega string; CodigoCanalVenda string; CodigoDeposito string
type NotaFiscalChave (4): Chave string; Numero int; Serie string; CNPJEmitente string
type NotaFiscalContabilizacao (18): Chave string; ContaContabil ContaContabil;
    CentroResultado CentroResultado@Embarcador.Financeiro; PlanoDeConta PlanoDeConta; ContaDebito string;
    ContaCredito string; Historico string; DataLancamento string; ValorLancamento decimal; CodigoEvento string;
    Lote string; Documento string; Empresa string; Filial string; Usuario string; Situacao string;
    Mensagem string; ContasContabeis ArrayOfContaContabil
type TokenNF (3): Token string; Protocolo int; Chave string
type Volume (7): Numero string; Especie string; Marca string; Quantidade int; PesoBruto decimal;
    PesoLiquido decimal; MetrosCubicos decimal

ns Embarcador.Pedido
array ArrayOfBlocosPedidosCarregamento
array ArrayOfProduto
array ArrayOfProdutoDivisaoCapacidade
array ArrayOfRateioFreteProduto
array ArrayOfRateioFreteProdutoComponentes
type BlocosPedidosCarregamento (2): Bloco BlocoCarregamento@Embarcador.Carga.MontagemCarga;
    Pedidos ArrayOfstring
type CanalEntrega (3): Codigo int; CodigoIntegracao string; Descricao string
type CanalVenda (3): Codigo int; CodigoIntegracao string; Descricao string
type Deposito (2): Codigo string; Descricao string
type FinalidadeProduto (4): Codigo int; CodigoIntegracao string; Descricao string; Ativo boolean
type LinhaSeparacao (5): Codigo int; CodigoIntegracao string; Descricao string; Ordem int; Ativo boolean
type MarcaProduto (2): Codigo string; Descricao string
type Produto (63): Codigo int; CodigoProduto string; CodigoIntegracao string; Descricao string;
    DescricaoResumida string; CodigoNCM string; CodigoCEST string; CodigoEAN string; CodigoDUN string;
    UnidadeMedida string; Quantidade decimal; QuantidadeEmbalagem int; QuantidadePallet int;
    QuantidadeCaixa int; ValorUnitario decimal; ValorTotal decimal; PesoUnitario decimal; PesoTotal decimal;
    PesoLiquido decimal; MetrosCubicos decimal; Altura decimal; Largura decimal; Comprimento decimal;
    ControlaTemperatura boolean; TemperaturaMaxima decimal; Grupo string; Subgrupo string; Marca MarcaProduto;
    Embalagem TipoEmbalagem; Finalidade FinalidadeProduto; LinhaSeparacao LinhaSeparacao;
    Endereco EnderecoProduto; Lotes ArrayOfLote; Divisoes ArrayOfProdutoDivisaoCapacidade; Perigoso boolean;
    NumeroONU string; ClasseRisco string; Controlado boolean; Refrigerado boolean; Congelado boolean;
    Fragil boolean; Empilhavel boolean; MaximoEmpilhamento int; Ativo boolean; Observacao string;
    CodigoFornecedor string; NomeFornecedor string; CFOP int; Origem string; CSTICMS string; CSTPIS string;
    CSTCOFINS string; TributadoIPI boolean; DiasValidade int; ShelfLife int; CodigoTipoCarga string;
    Importado boolean; Granel boolean; Familia string; PermiteDesconto boolean; SituacaoEstoque string;
    Volume decimal; PesavelNaEntrega boolean
type ProdutoDivisaoCapacidade (7): Divisao DivisaoCapacidadeModeloVeicular; Quantidade int; Piso int;
    Coluna int; Ordem int; Observacao string; Descricao string
type RateioFreteProduto (10): CodigoProduto string; Descricao string; Quantidade decimal; Peso decimal;
    Valor decimal; PercentualRateio decimal; ValorFrete decimal; ValorICMS decimal; ValorTotal decimal;
    Componentes ArrayOfRateioFreteProdutoComponentes
type RateioFreteProdutoComponentes (3): Componente Componente; Valor decimal; Percentual decimal
type TipoEmbalagem (2): Codigo string; Descricao string

ns Embarcador.Pessoas
array ArrayOfDadosBancarios
type Banco (2): Codigo string; Nome string
type Certificado (3): NumeroSerie string; DataValidade string; Arquivo string
type DadosBancarios (6): Banco Banco; Agencia string; DigitoAgencia string; Conta string; DigitoConta string;
    TipoConta TipoContaBanco
type Empresa (19): CNPJ string; RazaoSocial string; NomeFantasia string; InscricaoEstadual string;
    InscricaoMunicipal string; RNTRC string; CodigoIntegracao string; Endereco Endereco; Telefone string;
    Email string; RegimeTributario RegimeTributario; Certificado Certificado;
    DadosBancarios ArrayOfDadosBancarios; Ativo boolean; EmissorCTe boolean; EmissorMDFe boolean;
    Perfil PerfilAcesso; NomeResponsavel string; Observacao string
type GrupoPessoa (4): Codigo int; CodigoIntegracao string; Descricao string; Ativo boolean
type Pessoa (43): CPFCNPJ string; RGIE string; InscricaoMunicipal string; RazaoSocial string;
    NomeFantasia string; TipoPessoa TipoPessoa; Endereco Endereco; Telefone1 string; Telefone2 string;
    Celular string; Email string; EmailContato string; EmailCTe string; EmailNFe string;
    CodigoIntegracao string; CodigoAtividade int; GrupoPessoa GrupoPessoa; IndicadorIE IndicadorIE;
    RegimeTributario RegimeTributario; Exterior boolean; NomePais string; Cidade string; Estado string;
    InscricaoSuframa string; DataNascimento string; Sexo string; EstadoCivil EstadoCivil;
    Escolaridade Escolaridade; PossuiRestricao boolean; Estrangeiro boolean;
    DadosBancarios ArrayOfDadosBancarios; TipoComercial TipoComercial; Subareas ArrayOfSubareaCliente;
    Observacao string; Ativo boolean; DataCadastro string; CodigoERP string; ClienteFinal boolean;
    Latitude string; Longitude string; RaioGeolocalizacao int; ValorMinimoFrete decimal; Site string

ns Embarcador.Produtos
type EnderecoProduto (4): Rua string; Modulo string; Nivel string; Posicao string

ns Embarcador.Usuarios
type PerfilAcesso (6): Codigo int; Descricao string; Ativo boolean; Administrador boolean;
    PermiteEmitir boolean; Observacao string

ns MDFe
array ArrayOfCIOT
array ArrayOfValePedagio
type CIOT (2): Numero string; CNPJCPFResponsavel string
type ValePedagio (7): CNPJFornecedor string; CNPJResponsavel string; NumeroComprovante long;
    CodigoAgendamento string; Valor decimal; Tipo TipoCompraValePedagio; ModoCompra ModoCompraValePedagioTarget

ns SGT.WebService
paginacao PaginacaoOfCTeAverbacaopIzbOyUQ = ArrayOfCTeAverbacao@WebService.CTe
paginacao PaginacaoOfCTeComplementarpIzbOyUQ = ArrayOfCTeComplementar@WebService.CTe
paginacao PaginacaoOfCTeFaturapIzbOyUQ = ArrayOfCTeFatura@WebService.CTe
paginacao PaginacaoOfCTepIzbOyUQ = ArrayOfCTe@WebService.CTe
paginacao PaginacaoOfCanhoto6G1AQy_Sx = ArrayOfCanhoto@Embarcador.NFe
paginacao PaginacaoOfCanhotoAvulso6G1AQy_Sx = ArrayOfCanhotoAvulso@Embarcador.NFe
paginacao PaginacaoOfCarregamentoYCIsJlsP = ArrayOfCarregamento@Embarcador.Carga
paginacao PaginacaoOfDadosNotaFiscalgj5B5PAD = ArrayOfDadosNotaFiscal@WebService.NFe
paginacao PaginacaoOfMDFeUBGeyIFJ = ArrayOfMDFe@WebService.MDFe
paginacao PaginacaoOfModeloVeicularYCIsJlsP = ArrayOfModeloVeicular@Embarcador.Carga
paginacao PaginacaoOfNotaFiscal6G1AQy_Sx = ArrayOfNotaFiscal@Embarcador.NFe
paginacao PaginacaoOfProtocolosVQbIXuKl = ArrayOfProtocolos@WebService.Carga
paginacao PaginacaoOfProtocolosoGuvdyq5 = ArrayOfProtocolos@Embarcador.Documentos
paginacao PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H = ArrayOfRetornoAlteracaoPedido@WebService.Pedido
paginacao PaginacaoOfTipoCargaEmbarcadorYCIsJlsP = ArrayOfTipoCargaEmbarcador@Embarcador.Carga
paginacao PaginacaoOfTipoOperacaoYCIsJlsP = ArrayOfTipoOperacao@Embarcador.Carga
paginacao PaginacaoOfTitulopIzbOyUQ = ArrayOfTitulo@WebService.CTe
paginacao PaginacaoOfValePedagioVQbIXuKl = ArrayOfValePedagio@WebService.Carga
paginacao PaginacaoOfint = ArrayOfint@arrays
retorno RetornoOfAgrupamentoCargaYCIsJlsP = AgrupamentoCarga@Embarcador.Carga
retorno RetornoOfArrayOfCargaAgrupadaAguardandoIntegracaoVQbIXuKl = ArrayOfCargaAgrupadaAguardandoIntegracao@WebService.Carga
retorno RetornoOfArrayOfCargaCancelamentog6I2ue_Sm = ArrayOfCargaCancelamento@WebService.CargaCancelamento
retorno RetornoOfArrayOfCargaIntegracaoVQbIXuKl = ArrayOfCargaIntegracao@WebService.Carga
retorno RetornoOfArrayOfCargaSituacaoVQbIXuKl = ArrayOfCargaSituacao@WebService.Carga
retorno RetornoOfArrayOfCargaVQbIXuKl = ArrayOfCarga@WebService.Carga
retorno RetornoOfArrayOfDadosAverbacao_S2VakUsz = ArrayOfDadosAverbacao@Embarcador.CTe
retorno RetornoOfArrayOfDocumentacaooGuvdyq5 = ArrayOfDocumentacao@Embarcador.Documentos
retorno RetornoOfArrayOfEDINotfisYCIsJlsP = ArrayOfEDINotfis@Embarcador.Carga
retorno RetornoOfArrayOfProtocolosVQbIXuKl = ArrayOfProtocolos@WebService.Carga
retorno RetornoOfArrayOfRateioFreteProdutoknUzgH84 = ArrayOfRateioFreteProduto@Embarcador.Pedido
retorno RetornoOfArrayOfSituacaoCTepIzbOyUQ = ArrayOfSituacaoCTe@WebService.CTe
retorno RetornoOfArrayOfstringuHEDJ7Dj = ArrayOfstring@arrays
retorno RetornoOfCTe_S2VakUsz = CTe@Embarcador.CTe
retorno RetornoOfCTepIzbOyUQ = CTe@WebService.CTe
retorno RetornoOfCanhotoNotaFiscal6G1AQy_Sx = CanhotoNotaFiscal@Embarcador.NFe
retorno RetornoOfCargaCancelamentoVQbIXuKl = CargaCancelamento@WebService.Carga
retorno RetornoOfCargaVQbIXuKl = Carga@WebService.Carga
retorno RetornoOfCargapqvO6z3K = Carga@WebService.Carga.Resumo
retorno RetornoOfCarregamentoPreCargaYCIsJlsP = CarregamentoPreCarga@Embarcador.Carga
retorno RetornoOfDocumentosCTepIzbOyUQ = DocumentosCTe@WebService.CTe
retorno RetornoOfFaturasCTepIzbOyUQ = FaturasCTe@WebService.CTe
retorno RetornoOfMDFeUBGeyIFJ = MDFe@WebService.MDFe
retorno RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU = PaginacaoOfCTeAverbacaopIzbOyUQ@SGT.WebService
retorno RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU = PaginacaoOfCTeComplementarpIzbOyUQ@SGT.WebService
retorno RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU = PaginacaoOfCTeFaturapIzbOyUQ@SGT.WebService
retorno RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU = PaginacaoOfCTepIzbOyUQ@SGT.WebService
retorno RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU = PaginacaoOfCanhoto6G1AQy_Sx@SGT.WebService
retorno RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU = PaginacaoOfCanhotoAvulso6G1AQy_Sx@SGT.WebService
retorno RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU = PaginacaoOfCarregamentoYCIsJlsP@SGT.WebService
retorno RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU = PaginacaoOfDadosNotaFiscalgj5B5PAD@SGT.WebService
retorno RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU = PaginacaoOfMDFeUBGeyIFJ@SGT.WebService
retorno RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU = PaginacaoOfModeloVeicularYCIsJlsP@SGT.WebService
retorno RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU = PaginacaoOfNotaFiscal6G1AQy_Sx@SGT.WebService
retorno RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU = PaginacaoOfProtocolosVQbIXuKl@SGT.WebService
retorno RetornoOfPaginacaoOfProtocolosoGuvdyq551p1vPsU = PaginacaoOfProtocolosoGuvdyq5@SGT.WebService
retorno RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU = PaginacaoOfRetornoAlteracaoPedidoR2jBdO9H@SGT.WebService
retorno RetornoOfPaginacaoOfTipoCargaEmbarcadorYCIsJlsP51p1vPsU = PaginacaoOfTipoCargaEmbarcadorYCIsJlsP@SGT.WebService
retorno RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU = PaginacaoOfTipoOperacaoYCIsJlsP@SGT.WebService
retorno RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU = PaginacaoOfTitulopIzbOyUQ@SGT.WebService
retorno RetornoOfPaginacaoOfValePedagioVQbIXuKl51p1vPsU = PaginacaoOfValePedagioVQbIXuKl@SGT.WebService
retorno RetornoOfPaginacaoOfint51p1vPsU = PaginacaoOfint@SGT.WebService
retorno RetornoOfProtocoloMDFeManualUBGeyIFJ = ProtocoloMDFeManual@WebService.MDFe
retorno RetornoOfProtocolosVQbIXuKl = Protocolos@WebService.Carga
retorno RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX = RetornoSolicitacaoCancelamento@Embarcador.Enumeradores
retorno RetornoOfStatusMDFeCgwIm_SdB = StatusMDFe@Dominio.Enumeradores
retorno RetornoOfboolean = boolean
retorno RetornoOfint = int
retorno RetornoOfstring = string

ns WebService
type InformacoesAdicionais (1): Texto string
type MesoRegiao (2): Codigo string; Descricao string
type TipoDT (2): Codigo string; Descricao string
type TipoPercurso (2): Codigo string; Descricao string
type UnidadeNegocio (2): Codigo string; Descricao string

ns WebService.CTe
array ArrayOfCTe
array ArrayOfCTeAnterior
array ArrayOfCTeAnteriorNota
array ArrayOfCTeAverbacao
array ArrayOfCTeComplementar
array ArrayOfCTeFatura
array ArrayOfCampoCCe
array ArrayOfDocumentosCTe
array ArrayOfFaturas
array ArrayOfSituacaoCTe
array ArrayOfTitulo
type CCe (11): Protocolo int; ChaveCTe string; NumeroSequencial int; DataEvento dateTime; Status StatusCCe;
    Ambiente TipoAmbiente; ProtocoloAutorizacao string; MensagemRetorno string; CodigoRetorno int; XML string;
    Campos ArrayOfCampoCCe
type CTe (127): Protocolo int; ProtocoloCarga int; ProtocoloPedido int; ProtocoloOcorrencia int; Chave string;
    Numero int; Serie int; Modelo string; DataEmissao dateTime; DataAutorizacao dateTime;
    DataCancelamento dateTime; DataAnulacao dateTime; TipoCTe TipoCTE; TipoServico TipoServico;
    TipoTomador TipoTomador; TipoPagamento TipoPagamento; Ambiente TipoAmbiente; SituacaoSefaz SituacaoCTeSefaz;
    StatusCTe string; ProtocoloAutorizacao string; ProtocoloCancelamento string; MotivoCancelamento string;
    MensagemSefaz string; CodigoStatusSefaz int; CFOP int; NaturezaOperacao string;
    Emitente Empresa@Embarcador.Pessoas; Remetente Pessoa; Destinatario Pessoa; CPFCNPJExpedidor string;
    CPFCNPJRecebedor string; Tomador Pessoa; CPFCNPJOutrosTomador string; CodigoIBGEEmissao string;
    LocalidadeInicioPrestacao Localidade@Dominio.ObjetosDeValor;
    LocalidadeTerminoPrestacao Localidade@Dominio.ObjetosDeValor; ValorFrete FreteValor;
    ValorPrestacaoServico decimal; ValorAReceber decimal; ValorTotalMercadoria decimal;
    ValorMercadoriaAverbacao decimal; ValorICMS decimal; ValorISS decimal; ValorPIS decimal;
    ValorCOFINS decimal; ValorPedagio decimal; ValorDesconto decimal; PossuiAdValorem boolean;
    PossuiDescarga boolean; PossuiOutrosValores boolean; ICMS ICMS; ISS ISS; PesoBruto decimal;
    PesoCubado decimal; PesoLiquido decimal; MetrosCubicos decimal; Volumes int; Pallets int;
    ProdutoPredominante string; OutrasCaracteristicas string; Modal TipoModal;
    InformacaoModal InformacaoModal@Embarcador.CTe; NotasFiscais ArrayOfNotaFiscal@Embarcador.NFe;
    OutrosDocumentos ArrayOfOutroDocumento; CTesAnteriores ArrayOfCTeAnterior; Seguros ArrayOfSeguro;
    Averbacoes ArrayOfCTeAverbacao; Componentes ArrayOfComponenteAdicional; Observacoes ArrayOfObservacao@CTe;
    Veiculo Veiculo@Embarcador.Frota; Motoristas ArrayOfMotorista@Embarcador.Carga; CIOT CIOT;
    ValesPedagio ArrayOfValePedagio@MDFe; Faturas ArrayOfFaturas; Titulos ArrayOfTitulo;
    CTeComplementar CTeComplementar@WebService.CTe; CTeAnulacao CTeAnulacao; CTeSubstituicao CTeSubstituicao;
    ChaveCTeReferenciado string; ChaveCTeSubstituicao string; NumeroCarga string; NumeroPedido string;
    NumeroPedidoCliente string; NumeroBooking string; NumeroOS string; NumeroControle string;
    NumeroContainer string; NumeroLacre string; NumeroFatura string; NumeroViagem string; Navio string;
    PortoOrigem string; PortoDestino string; DataPrevistaEntrega string; DataEntrega dateTime;
    ObservacaoGeral string; ObservacaoFisco string; InformacaoAdicional string; CaracteristicaServico string;
    CaracteristicaTransporte string; Retira boolean; DetalhesRetira string; Globalizado boolean;
    Lotacao boolean; Substituto boolean; Complementar boolean; Anulado boolean; Cancelado boolean; XML string;
    XMLCancelamento string; PDF string; CodigoIntegracao string; CodigoIntegracaoFilial string;
    CodigoIntegracaoTipoOperacao string; DescricaoTipoOperacao string; CodigoFilial string;
    CodigoTipoOperacao string; CentroResultado CentroResultado@Embarcador.Financeiro; DataIntegracao string;
    Situacao string; Mensagem string; TipoDocumento TipoDocumentoCTe; TipoModalMDFe TipoModalMDFe;
    UnidadeMedida UnidadeMedida@Dominio.Enumeradores; DataPrevisaoPagamento string; DataPagamento dateTime;
    ValorPago decimal
type CTeAnterior (11): Chave string; Numero int; Serie string; Modelo string; DataEmissao string;
    CPFCNPJEmissor string; ValorFrete decimal; Peso decimal; Notas ArrayOfCTeAnteriorNota;
    Tipo TipoDocumentoAnulacao; Observacao string
type CTeAnteriorNota (7): Chave string; Numero int; Serie string; DataEmissao string; Valor decimal;
    Peso decimal; Volumes int
type CTeAverbacao (6): NumeroAverbacao string; Protocolo long; DataAverbacao dateTime;
    Seguradora SeguradoraAverbacao; Situacao StatusAverbacaoCTe; Mensagem string
type CTeComplementar (3): Protocolo int; ChaveCTeComplementado string; CTe CTe@WebService.CTe
type CTeFatura (25): Protocolo int; Chave string; Numero int; Serie int; DataEmissao dateTime; Valor decimal;
    ValorFrete decimal; ValorICMS decimal; CPFCNPJTomador string; NumeroFatura string; DataFatura string;
    DataVencimento dateTime; ValorFatura decimal; SituacaoFatura SituacaoFatura; NumeroBoleto string;
    NossoNumero long; Banco string; LinhaDigitavel string; CodigoBarras string; DataPagamento string;
    ValorPago decimal; ValorDesconto decimal; ValorAcrescimo decimal; Observacao string; Titulos ArrayOfTitulo
type CampoCCe (10): Descricao string; GrupoCampo string; IndicadorRepeticao boolean; NomeCampo string;
    NumeroItemAlterado int; QuantidadeCaracteres int; QuantidadeDecimais int; QuantidadeInteiros int;
    TipoCampo TipoCampoCCe; ValorAlterado string
type CamposCCe (1): CampoCCe ArrayOfCampoCCe
type DadosCTes (2): Protocolo Protocolos@WebService.Carga; CTes ArrayOfCTe@Embarcador.CTe
type DadosDoMercante (4): ChaveCTe string; NumeroManifesto string; NumeroCE string; DataManifesto string
type DocumentosCTe (11): Chave string; Protocolo int; NumeroCTe int; SerieCTe int;
    NotasFiscais ArrayOfNotaFiscalChave; CTes ArrayOfCTe@WebService.CTe; DocumentosCTe ArrayOfDocumentosCTe;
    OutrosDocumentos ArrayOfOutroDocumento; CPFCNPJRemetente string; CPFCNPJDestinatario string;
    Situacao SituacaoDocumento
type Faturas (6): Numero string; DataEmissao dateTime; DataVencimento dateTime; Valor decimal;
    Situacao SituacaoFatura; Observacao string
type FaturasCTe (20): ProtocoloCTe int; ChaveCTe string; NumeroCTe int; SerieCTe int; Faturas ArrayOfFaturas;
    Titulos ArrayOfTitulo; CPFCNPJTomador string; ValorTotal decimal; ValorPago decimal; ValorDesconto decimal;
    ValorAcrescimo decimal; DataUltimoPagamento string; Situacao StatusTitulo; NumeroBoleto string;
    NossoNumero string; Banco string; CodigoBarras string; LinhaDigitavel string; Observacao string;
    PlanoDeConta PlanoDeConta
type RequestAnulacaoGerencial (3): ProtocoloCTe int; Motivo string; Justificativa Justificativa
type SituacaoCTe (3): Chave string; Situacao SituacaoCTeSefaz; Mensagem string
type Titulo (5): Codigo int; Numero string; DataVencimento dateTime; Valor decimal; Situacao StatusTitulo

ns WebService.Carga
array ArrayOfCarga
array ArrayOfCargaAgrupadaAguardandoIntegracao
array ArrayOfCargaFilhaAguardandoIntegracao
array ArrayOfCargaIntegracao
array ArrayOfCargaPreCalculoFreteDadosPedido
array ArrayOfCargaSituacao
array ArrayOfNotaFiscal
array ArrayOfPedido
array ArrayOfPostagemCorreios
array ArrayOfPracaValePedagio
array ArrayOfProtocolos
array ArrayOfValePedagio
type AjusteDatasPedido (3): ProtocoloPedido int; DataPrevistaCarregamento string; DataPrevistaEntrega string
fixed Booking (8): NumeroBooking string; DataBooking string; Cliente Pessoa; Containers BookingContainer;
    Portage BookingPortage; Status BookingStatus; Observacao string; Versao int
fixed BookingContainer (1): Detalhes BookingContainerDetails
fixed BookingContainerDetails (6): TipoContainer TipoContainer; Quantidade int; Peso decimal;
    Temperatura string; Ventilacao string; IMO boolean
fixed BookingPortage (3): CargoDetails BookingPortageCargoDetails; Freight BookingPortageFreight;
    RoutingInformation BookingPortageRoutingInformation
fixed BookingPortageCargoDetails (1): Descricao string
fixed BookingPortageFreight (18): Pagamento PagamentoMaritimo; FretePrepaid FretePrepaid; Moeda string;
    ValorFrete decimal; CobrarBAF boolean; ValorTHCOrigem decimal; ValorTHCDestino decimal; CobrarISPS boolean;
    ValorDesconto decimal; ValorTotal decimal; Tarifa string; NumeroProposta string;
    PropostaComercial PropostaComercial; DataValidade string; Observacao string;
    TipoProposta TipoPropostaFeeder; TipoPropostaMultimodal TipoPropostaMultimodal; CPFCNPJPagador string
fixed BookingPortageRoutingInformation (7): PortoOrigem Porto; PortoDestino Porto; CodigoPortoTransbordo string;
    Navio Navio; NumeroViagem string; Direcao DirecaoViagemMultimodal; DataPrevistaEmbarque string
fixed BookingStatus (3): ShipmentStatus int; StatusMaritme BookingStatusMaritme; StatusAir BookingStatusAir
fixed BookingStatusAir (4): Codigo string; Descricao string; DataStatus string; Voo string
fixed BookingStatusMaritme (5): Codigo string; Descricao string; DataStatus string; StatusEXP StatusEXP;
    Navio string
type Carga (13): Protocolo int; NumeroCarga string; DataCriacao dateTime; Situacao SituacaoCarga;
    CodigoIntegracaoFilial string; CodigoIntegracaoTipoOperacao string; CodigoModeloVeicular string;
    Placa string; Motoristas ArrayOfMotorista@Embarcador.Carga; Pedidos ArrayOfPedido@WebService.Carga;
    PesoTotal decimal; ValorFrete decimal; CargasFilhas ArrayOfCargaFilhaAguardandoIntegracao
type CargaAgrupadaAguardandoIntegracao (2): Protocolo int; CargasAgrupadas ArrayOfProtocolos@WebService.Carga
type CargaAtualizacaoRolagem (12): Protocolo Protocolos@WebService.Carga; NumeroBooking string; NumeroOS string;
    NavioAnterior NavioViagem; NavioNovo NavioViagem; PortoOrigem PortoViagem; PortoDestino PortoViagem;
    DataRolagem string; Motivo string; Usuario string; Observacao string; Containers ArrayOfContainer
type CargaCancelamento (6): Protocolo int; NumeroCarga string; Situacao SituacaoCancelamentoCarga;
    Tipo TipoCancelamentoCarga; Motivo string; DataCancelamento dateTime
type CargaDocumentos (9): Protocolo Protocolos@WebService.Carga; CTes ArrayOfCTe@Embarcador.CTe;
    MDFes ArrayOfMDFe; NotasFiscais ArrayOfNotaFiscal@Embarcador.NFe; Anexos ArrayOfAnexo;
    Averbacoes ArrayOfDadosAverbacao; ValesPedagio ArrayOfValePedagio@MDFe; NumeroCIOT string; Observacao string
type CargaFilhaAguardandoIntegracao (1): Protocolo int
type CargaIntegracao (269): NumeroCarga string; NumeroCargaAgrupada string; CodigoIntegracao string;
    ProtocoloCarga int; ProtocoloPedido int; NumeroPedidoEmbarcador string; NumeroPedidoCliente string;
    NumeroOrdemCompra string; NumeroOS string; NumeroBooking string; NumeroDT string; NumeroControle string;
    NumeroLote string; NumeroRomaneio string; NumeroEmbarque string; NumeroContainer string; NumeroLacre string;
    NumeroViagem string; NumeroPaletes int; NumeroEntregas int; OrdemEntrega int; DataCriacaoCarga dateTime;
    DataCriacaoPedido dateTime; DataPrevisaoSaida string; DataPrevisaoChegada string;
    DataPrevisaoEntrega string; DataInicioCarregamento string; DataFimCarregamento string;
    DataCarregamento string; DataAgendamento string; DataColeta string; DataEntrega string; DataETA string;
    DataETS string; DataDeadLine string; DataDeadLineNF string; DataDeadLineVGM string; DataInicioViagem string;
    DataFimViagem string; DataCancelamento string; DataAtualizacao dateTime; DataIntegracao dateTime;
    Filial Filial@Embarcador.Filial; CodigoFilialOrigem string; CodigoFilialDestino string;
    Empresa Empresa@Embarcador.Pessoas; CNPJTransportadoraEmitente string; Remetente Pessoa;
    Destinatario Pessoa; CPFCNPJExpedidor string; CPFCNPJRecebedor string; CPFCNPJTomadorServico string;
    Fronteira Fronteira; Origem Endereco; Destino Endereco; EnderecoColeta string; EnderecoEntrega string;
    CodigoIBGEOrigem string; CodigoIBGEDestino string; Regiao Regiao; TipoOperacao TipoOperacao;
    TipoCargaEmbarcador TipoCargaEmbarcador; ModeloVeicular ModeloVeicular; Veiculo Veiculo@Embarcador.Frota;
    Reboques ArrayOfVeiculo@Embarcador.Frota; Motoristas ArrayOfMotorista@Embarcador.Carga;
    Ajudantes ArrayOfMotorista@Embarcador.Carga; Equipamentos ArrayOfEquipamento; Proprietario Proprietario;
    Produtos ArrayOfProduto@Embarcador.Pedido; NotasFiscais ArrayOfNotaFiscal@WebService.Carga;
    Pedidos ArrayOfPedido@WebService.Carga; Distribuicoes ArrayOfDistribuicao;
    ProdutosCarga ArrayOfCargaPedidoProduto; Anexos ArrayOfAnexo; Containers ArrayOfContainer;
    Schedules ArrayOfSchedule; Transbordos ArrayOfTransbordo; Blocos ArrayOfBlocoCarregamento@Embarcador.Carga;
    BlocosMontagem ArrayOfBlocoCarregamento@Embarcador.Carga.MontagemCarga;
    ValesPedagio ArrayOfValePedagio@WebService.Carga; PracasPedagio ArrayOfPracaValePedagio;
    PostagensCorreios ArrayOfPostagemCorreios; Averbacao Averbacao; ApoliceSeguro ApoliceSeguro;
    FaixaTemperatura FaixaTemperatura; NumeroDoca string; CentroCusto CentroCusto;
    CentroResultado CentroResultado@Embarcador.Financeiro; ContaContabil ContaContabil;
    FreteNegociado FreteNegociado; FreteRota FreteRota; ValorFrete FreteValor; DadosTransporte DadosTransporte;
    DadosMaritimos DadosTransporteMaritimo; Despachante Despachante; Especie Especie;
    ViaTransporte ViaTransporte; InLand InLand; EmbarqueContainer EmbarqueContainer;
    CodigosIntegracao CodigosIntegracao; Viagem Viagem; TipoDT TipoDT; TipoPercurso TipoPercurso;
    UnidadeNegocio UnidadeNegocio; InformacoesAdicionais InformacoesAdicionais;
    EmpresaResponsavel EmpresaResponsavel; Funcionario Funcionario; TipoDetalhe TipoDetalhe;
    UnidadeDeMedida UnidadeDeMedida; CanalEntrega CanalEntrega; CanalVenda CanalVenda; Deposito Deposito;
    LinhaSeparacao LinhaSeparacao; Justificativa Justificativa; PerfilAcesso PerfilAcesso;
    TipoPedido TipoPedido; TipoModal TipoModal; TipoServico TipoServicoCarga;
    TipoServicoMultimodal TipoServicoMultimodal; TipoCobranca TipoCobrancaMultimodal;
    TipoPagamento TipoPagamento; TipoTomador TipoTomador; ModalidadeFrete ModalidadePagamentoFrete;
    TipoRateio TipoRateioProdutos; TipoEmissao TipoEmissaoCTeDocumentos;
    TipoUltimoPonto TipoUltimoPontoRoteirizacao; Situacao SituacaoCarga; StatusPedido StatusPedidoEmbarcador;
    IndicativoColetaEntrega IndicativoColetaEntrega; Vazio Vazio; DiasEntrega ArrayOfDiaSemana;
    PesoBruto decimal; PesoLiquido decimal; PesoCubado decimal; PesoTotal decimal; ConsiderarPesoCubado boolean;
    MetrosCubicos decimal; Volumes int; QuantidadeItens int; QuantidadeCaixas int; QuantidadePallets int;
    QuantidadeContainers int; Distancia int; ValorMercadoria decimal; ValorTotalNotas decimal;
    ValorFreteNegociado decimal; ValorFreteEmbarcador decimal; ValorFreteTransportador decimal;
    AplicarFreteMinimo boolean; ValorPedagio decimal; ValorDescarga decimal; ValorAdValorem decimal;
    ValorGRIS decimal; ValorICMS decimal; ValorISS decimal; ValorSeguro decimal; ValorOutros decimal;
    ValorDesconto decimal; PossuiAcrescimo boolean; ValorTotalFrete decimal; ValorTotalPrestacao decimal;
    PossuiCustoExtra boolean; CalcularPorCubagem boolean; CalcularPorPeso boolean; CalcularPorDistancia boolean;
    AliquotaICMS decimal; RetemISS boolean; CobrarAdValorem boolean; CobrarGRIS boolean;
    TemperaturaMinima decimal; TemperaturaMaxima decimal; Latitude double; Longitude double;
    CodigoTabelaFrete int; CodigoRota int; CodigoRegiao int; CodigoTransportador int; CodigoMotorista int;
    CodigoVeiculo int; CodigoModeloVeicular int; CodigoTipoOperacao int; CodigoTipoCarga int; CodigoFilial int;
    CodigoCentroCusto int; CodigoEmpresa int; CodigoUsuario int; NumeroEixos int; Prioridade int; Sequencia int;
    TempoCarregamentoMinutos int; TempoDescarregamentoMinutos int; JanelaInicio string; JanelaFim string;
    HorarioColeta string; HorarioEntrega string; CodigoIntegracaoFilial string;
    CodigoIntegracaoTipoOperacao string; CodigoIntegracaoTransportador string; CodigoIntegracaoRota string;
    CodigoIntegracaoCliente string; CodigoIntegracaoTomador string; CodigoIntegracaoModeloVeicular string;
    CodigoIntegracaoTipoCarga string; CodigoIntegracaoCentroResultado string; PlacaVeiculo string;
    PlacaReboque1 string; PlacaReboque2 string; CPFMotorista string; NomeMotorista string;
    CNPJTransportador string; RazaoSocialTransportador string; CNPJRemetente string; CNPJDestinatario string;
    CNPJTomador string; UFOrigem string; UFDestino string; CidadeOrigem string; CidadeDestino string;
    CEPOrigem string; CEPDestino string; RotaDescricao string; Observacao string; ObservacaoInterna string;
    InstrucoesEspeciais string; IntegracaoManual boolean; MensagemRetorno string; CodigoRetorno string;
    ChaveCTe string; ChaveMDFe string; ChaveNFe string; ProtocoloCTe string; ProtocoloMDFe string;
    CIOTNumero string; NumeroValePedagio string; NumeroAverbacao string; NumeroApolice string;
    ProdutoPredominante string; DescricaoCarga string; UsarOutroEnderecoOrigem boolean;
    UsarOutroEnderecoDestino boolean; CargaPerigosa boolean; CargaRefrigerada boolean; CargaFracionada boolean;
    Reentrega boolean; Devolucao boolean; Urgente boolean; Agendada boolean; ExigeEscolta boolean;
    ExigeRastreamento boolean; ExigeSeguro boolean; EmitirCTe boolean; EmitirMDFe boolean; EmitirNFSe boolean;
    GerarCIOT boolean; ComprarValePedagio boolean; AverbarAutomaticamente boolean;
    IntegrarTransportador boolean; PermiteCTeManual boolean; PermiteEmissaoSemNFe boolean;
    FreteCalculadoEmbarcador boolean; PossuiCanhoto boolean; PossuiTransbordo boolean;
    BloqueadaCancelamento boolean; IncluirICMSFrete boolean; NaoEnviarEmail boolean; Cancelada boolean;
    Encerrada boolean; Ativa boolean
type CargaIntegracaoCompleta (6): Carga CargaIntegracao; DocumentosCTe ArrayOfCTe@Embarcador.CTe;
    NotasFiscais ArrayOfNotaFiscal@Embarcador.NFe; Averbacoes ArrayOfDadosAverbacao; NumeroCIOT string;
    ValesPedagio ArrayOfValePedagio@MDFe
type CargaPreCalculoFrete (3): Filial Filial@Embarcador.Filial; ModeloVeicular ModeloVeicular;
    Pedidos ArrayOfCargaPreCalculoFreteDadosPedido
type CargaPreCalculoFreteDadosPedido (2): Remetente Pessoa; Destinatario Pessoa
type CargaRotaFrete (4): Protocolo int; Rota string; PolilinhaRota string; DistanciaKm int
type CargaSituacao (4): Protocolo int; NumeroCarga string; Situacao SituacaoCarga; DataSituacao dateTime
type CodigosIntegracao (3): CodigoIntegracaoFilial string; CodigoIntegracaoTipoOperacao string;
    CodigoIntegracaoTransportador string
type DadosTransporte (7): Protocolo Protocolos@WebService.Carga; Veiculo Veiculo@Embarcador.Frota;
    Reboques ArrayOfVeiculo@Embarcador.Frota; Motoristas ArrayOfMotorista@Embarcador.Carga;
    Transportador Empresa@Embarcador.Pessoas; ModeloVeicular ModeloVeicular; Observacao string
type DadosTransporteMaritimo (32): NumeroBooking string; NumeroBL string; NumeroOS string; NumeroCE string;
    NumeroManifesto string; Navio Navio; Viagem Viagem; PortoOrigem Porto; PortoDestino Porto;
    CodigoTerminalOrigem string; CodigoTerminalDestino string; Transbordos ArrayOfTransbordo;
    Containers ArrayOfContainer; TipoContainer TipoContainer; Armador string; Agente string;
    Despachante Despachante; DataETA string; DataETS string; DataDeadLine string; DataDeadLineVGM string;
    DataEmbarque string; DataDesembarque string; Pagamento PagamentoMaritimo; FretePrepaid FretePrepaid;
    TipoProposta TipoPropostaMultimodal; Direcao DirecaoViagemMultimodal; ValorFrete decimal; ValorBAF decimal;
    ValorTHC decimal; CodigoIMO string; Observacao string
type Despachante (2): CNPJ string; Nome string
type EmbarqueContainer (3): Protocolo Protocolos@WebService.Carga; Container Container; DataEmbarque string
type Especie (2): Codigo string; Descricao string
type InLand (2): Origem string; Destino string
type NavioViagem (4): Navio Navio; NumeroViagem string; Direcao DirecaoViagemMultimodal; Schedule Schedule
type NotaFiscal (15): Chave string; Numero int; Serie string; Modelo string; DataEmissao dateTime;
    Valor decimal; Peso decimal; Volumes int; CNPJEmitente string; CPFCNPJDestinatario string;
    TipoOperacao TipoOperacaoNotaFiscal; NumeroPedido string; CFOP int; XML string; Protocolo int
type Pedido (88): Protocolo int; NumeroPedidoEmbarcador string; NumeroPedidoCliente string;
    NumeroOrdemCompra string; CodigoIntegracao string; TipoPedido TipoPedido; Situacao StatusPedidoEmbarcador;
    DataCriacao dateTime; DataPrevisaoEntrega string; DataPrevisaoColeta string; DataAgendamento string;
    DataInicioJanela string; DataFimJanela string; Filial Filial@Embarcador.Filial; Remetente Pessoa;
    Destinatario Pessoa; CPFCNPJExpedidor string; CPFCNPJRecebedor string; CPFCNPJTomador string;
    Origem Endereco; Destino Endereco; TipoOperacao TipoOperacao; TipoCargaEmbarcador TipoCargaEmbarcador;
    ModeloVeicular ModeloVeicular; Produtos ArrayOfProduto@Embarcador.Pedido;
    NotasFiscais ArrayOfNotaFiscal@WebService.Carga; Volumes ArrayOfVolume; Containers ArrayOfContainer;
    Anexos ArrayOfAnexo; CanalEntrega CanalEntrega; CanalVenda CanalVenda; Deposito Deposito;
    RateioFrete ArrayOfRateioFreteProduto; FaixaTemperatura FaixaTemperatura; Averbacao Averbacao;
    ModalidadeFrete ModalidadePagamentoFrete; TipoPagamento TipoPagamento; TipoTomador TipoTomador;
    IndicativoColetaEntrega IndicativoColetaEntrega; Vazio Vazio; PesoBruto decimal; PesoLiquido decimal;
    PesoCubado decimal; MetrosCubicos decimal; Volumes2 int; QuantidadePallets int; QuantidadeCaixas int;
    ValorMercadoria decimal; ValorFrete decimal; PossuiFreteNegociado boolean; ValorPedagio decimal;
    CobrarDescarga boolean; ValorICMS decimal; PossuiSeguro boolean; TemperaturaMinima decimal;
    TemperaturaMaxima decimal; Distancia int; Prioridade int; Sequencia int; NumeroEntregas int;
    NumeroCarga string; NumeroBooking string; NumeroOS string; NumeroContainer string; NumeroLacre string;
    NumeroDT string; NumeroNotaFiscal string; SerieNotaFiscal string; ChaveNFe string;
    CodigoIntegracaoDeposito string; Observacao string; ObservacaoEntrega string; ObservacaoColeta string;
    InstrucoesEspeciais string; CodigoIntegracaoFilial string; CodigoIntegracaoTipoOperacao string;
    CodigoIntegracaoCliente string; CodigoIntegracaoRota string; JanelaInicio string; JanelaFim string;
    UsarOutroEnderecoOrigem boolean; UsarOutroEnderecoDestino boolean; Urgente boolean; Reentrega boolean;
    Agendado boolean; Cancelado boolean; Perigoso boolean; Refrigerado boolean
type PortoViagem (4): Porto Porto; Terminal TerminalPorto; DataPrevista string; DataRealizada string
type PostagemCorreios (3): NumeroPLP string; NumeroObjetoPostal string; CodigoServico string
type PracaValePedagio (6): Codigo int; Descricao string; Concessionaria string; Rodovia string; Quilometro int;
    Valor decimal
type Protocolos (6): Destinatario Pessoa; ParametroIdentificacaoCliente string; RastreamentoPedido string;
    Remetente Pessoa; protocoloIntegracaoCarga int; protocoloIntegracaoPedido int
type RetornoBooking (4): NumeroBooking string; Situacao string; Mensagem string; Booking Booking
type ValePedagio (8): Protocolo int; NumeroComprovante string; CNPJFornecedor string; CNPJResponsavel string;
    Valor decimal; Tipo TipoCompraValePedagio; ModoCompra ModoCompraValePedagioTarget;
    Pracas ArrayOfPracaValePedagio
type ViaTransporte (2): Codigo string; Descricao string

ns WebService.Carga.Agrupamento
array ArrayOfPedidoAgrupamento
array ArrayOfRoteirizacao
type Agrupador (7): CodigoAgrupamento string; Descricao string; CodigoIntegracaoFilial string;
    CodigoModeloVeicular string; DataPrevista string; Pedidos ArrayOfPedidoAgrupamento;
    Roteirizacoes ArrayOfRoteirizacao
type PedidoAgrupamento (10): ProtocoloPedido int; NumeroPedido string; CPFCNPJDestinatario string; Peso decimal;
    Volume decimal; Valor decimal; Ordem int; DataPrevistaEntrega string; JanelaInicio string; JanelaFim string
type Roteirizacao (7): Sequencia int; Latitude string; Longitude string; DistanciaKm int; TempoMinutos int;
    Endereco string; UltimoPonto TipoUltimoPontoRoteirizacao

ns WebService.Carga.Resumo
array ArrayOfDocumento
array ArrayOfPedido
type Carga (4): Protocolo int; NumeroCarga string; Situacao string;
    Pedidos ArrayOfPedido@WebService.Carga.Resumo
type Documento (4): Chave string; Numero string; Tipo string; Situacao string
type Pedido (4): Protocolo int; NumeroPedido string; Situacao string; Documentos ArrayOfDocumento

ns WebService.CargaCancelamento
array ArrayOfCargaCancelamento
array ArrayOfEnvioCancelamentoAverbacaoCTe
array ArrayOfEnvioCancelamentoCTe
type CargaCancelamento (5): Protocolo int; NumeroCarga string; Situacao SituacaoCancelamentoCarga;
    CTes ArrayOfEnvioCancelamentoCTe; Averbacoes ArrayOfEnvioCancelamentoAverbacaoCTe
type EnvioCancelamentoAverbacaoCTe (8): ChaveCTe string; NumeroAverbacao string; Protocolo long;
    DataCancelamento string; Seguradora SeguradoraAverbacao; Situacao StatusAverbacaoCTe; Mensagem string;
    Tipo TipoAverbacaoCTe
type EnvioCancelamentoCTe (9): ChaveCTe string; NumeroCTe int; SerieCTe int; ProtocoloCancelamento string;
    DataCancelamento string; Motivo string; Situacao SituacaoCTeSefaz; Mensagem string; XMLCancelamento string
type EnvioCancelamentoCarga (16): ProtocoloCarga int; NumeroCarga string; Motivo string;
    Justificativa JustificativaCancelamento; Tipo TipoCancelamentoCarga; Usuario string; DataSolicitacao string;
    DataCancelamento string; Situacao SituacaoCancelamentoCarga; CTes ArrayOfEnvioCancelamentoCTe;
    Averbacoes ArrayOfEnvioCancelamentoAverbacaoCTe; MDFes ArrayOfMDFe; CancelarDocumentos boolean;
    LiberarPedidos boolean; Mensagem string; Observacao string
type JustificativaCancelamento (3): Codigo int; Descricao string; CodigoIntegracao string

ns WebService.Carregamento.EncaixeRetira
array ArrayOfPedido
array ArrayOfProduto
type Carregamento (9): NumeroCarregamento string; DataCarregamento string; CodigoIntegracaoFilial string;
    Placa string; Motorista Motorista@Embarcador.Carga;
    Pedidos ArrayOfPedido@WebService.Carregamento.EncaixeRetira;
    Produtos ArrayOfProduto@WebService.Carregamento.EncaixeRetira; Doca Doca; Observacao string
type Pedido (4): NumeroPedido string; ProtocoloPedido int; CPFCNPJDestinatario string;
    Produtos ArrayOfProduto@WebService.Carregamento.EncaixeRetira
type Produto (3): CodigoProduto string; Quantidade decimal; Peso decimal

ns WebService.GestaoPatio
array ArrayOfAtualizacaoStatusEtapa
type AtualizacaoStatusEtapa (3): ProtocoloCarga int; Etapa string; DataEtapa string

ns WebService.MDFe
array ArrayOfMDFe
type MDFe (16): Protocolo int; Chave string; Numero int; Serie int; DataEmissao dateTime;
    DataAutorizacao dateTime; DataEncerramento dateTime; Status StatusMDFe; Ambiente TipoAmbiente;
    Modal TipoModalMDFe; UFCarregamento string; UFDescarregamento string; Placa string;
    Motoristas ArrayOfMotorista@Embarcador.Carga; XML string; PDF string
type MDFeAquaviario (12): Chave string; Numero int; Serie int; DataEmissao dateTime; CodigoNavio string;
    Viagem Viagem; CodigoPortoEmbarque string; CodigoPortoDestino string;
    TerminaisCarregamento ArrayOfTerminalPorto; NotasFiscais ArrayOfNotaFiscal@Embarcador.NFe;
    Status StatusMDFe; XML string
type MDFeManual (5): CodigoIntegracaoFilial string; Placa string; Motoristas ArrayOfMotorista@Embarcador.Carga;
    ChavesCTe ArrayOfstring; CIOTs ArrayOfCIOT
type ProtocoloMDFeManual (1): Protocolo int

ns WebService.NFe
array ArrayOfDadosNotaFiscal
type DadosNotaFiscal (6): NumeroCarga string; Chave string; Numero int; Serie string; DataEmissao string;
    CPFCNPJDestinatario string

ns WebService.Ocorrencia
array ArrayOfPedido
type Ocorrencia (9): Protocolo int; Codigo int; Descricao string; DataOcorrencia dateTime; Latitude string;
    Longitude string; Observacao string; Pedidos ArrayOfPedido@WebService.Ocorrencia; Anexos ArrayOfAnexo
type Pedido (2): ProtocoloPedido int; NumeroPedido string

ns WebService.Pedido
array ArrayOfFiliais
array ArrayOfOrganizacao
array ArrayOfRetornoAlteracaoPedido
type AlteracaoPedido (17): ProtocoloPedido int; NumeroPedido string; Situacao SituacaoAlteracaoPedido;
    DataSolicitacao dateTime; DataAprovacao dateTime; Usuario string; Motivo string; Observacao string;
    DataPrevistaEntregaAnterior string; DataPrevistaEntregaNova string; PesoAnterior decimal; PesoNovo decimal;
    ValorAnterior decimal; ValorNovo decimal; Filiais ArrayOfFiliais; Organizacoes ArrayOfOrganizacao;
    Produtos ArrayOfProduto@Embarcador.Pedido
type Filiais (4): CodigoIntegracao string; Descricao string; CNPJ string; Situacao SituacaoFilial
type Organizacao (6): Codigo string; CodigoIntegracao string; Descricao string; Tipo string; Ativo boolean;
    Dados ArrayOfanyType
type RetornoAlteracaoPedido (3): ProtocoloPedido int; Situacao SituacaoAlteracaoPedido; Mensagem string

ns WebService.Rest
array ArrayOfMotorista
array ArrayOfVeiculo
type DocumentoTransporte (18): NumeroDT string; TipoDT TipoDT; Filial Filial@Dominio.ObjetosDeValor;
    Transportador Empresa@Dominio.ObjetosDeValor; Motoristas ArrayOfMotorista@WebService.Rest;
    Veiculos ArrayOfVeiculo@WebService.Rest; CidadeOrigem string; CidadeDestino string; DataCriacao string;
    DataPrevistaSaida string; Percurso TipoPercurso; UnidadeNegocio UnidadeNegocio; Peso decimal; Valor decimal;
    Situacao string; Observacao string; Adicional anyType; Extra anyType
type Motorista (2): CPF string; Nome string
type Veiculo (2): Placa string; UF string

ns WebService.Rest.Unilever
array ArrayOfPedido
array ArrayOfStage
type Pedido (3): NumeroPedido string; Cliente Cliente; Stages ArrayOfStage
type Stage (14): Sequencia int; Tipo string; CidadeOrigem string; CidadeDestino string; DataInicio string;
    DataFim string; Distancia int; Peso decimal; Volume decimal; Valor decimal; Transportador string;
    Placa string; Motorista Motorista@Dominio.ObjetosDeValor; Situacao string

ns arrays
array ArrayOfanyType
array ArrayOfint
array ArrayOfstring

ns message
stream StreamBody

ns Embarcador.Enumeradores
enum AcondicionamentoCarga: NaoDefinido, Paletizado, Estivado, Pendurado, Granel, Outros
enum ClassificacaoNFe: Todos, SemClassificacao, Revenda, NaoRevenda, NFEletronicos, GrandesVolumes,
    MateriaPrima, Retira, VM
enum DiaSemana: Domingo, Segunda, Terca, Quarta, Quinta, Sexta, Sabado
enum DirecaoViagemMultimodal: Todos, Norte, Sul, Leste, Oeste
enum Escolaridade: SemInstrucaoFormal, EnsinoFundamental, EnsinoMedio, EnsinoSuperior, PosGraduacao, Mestrado,
    Doutorado
enum EstadoCivil: Outros, Solteiro, Casado, Divorciado, Desquitado, Viuvo
enum FerroviaResponsavel: FerroviaOrigem, FerroviaDestino
enum FretePrepaid: Collect, Prepaid, PrepaidAbroad
enum IndicadorIE: ContribuinteICMS, ContribuinteIsento, NaoContribuinte
enum IndicativoColetaEntrega: NaoInformado, Coleta, Entrega
enum InformacaoManuseio: Im01, Im02, Im03, Im04, Im05, Im06, Im07, Im08, Im09, Im10, Im11, Im12, Im13, Im14,
    Im15, Im99
enum ModalPropostaMultimodal: Nenhum, PortoPorta, PortaPorto, PortaPorta, PortoPorto
enum ModalidadePagamentoFrete: Pago, A_Pagar, Outros, NaoDefinido
enum ModeloNotaFiscal: NFModelo01Avulsa, Produtor
enum ModoCompraValePedagioTarget: CartaoTarget, PedagioTagViaFacil, PedagioTagVeloe, PedagioTagMoveMais
enum PagamentoMaritimo: NaoDefinido, Collect, Prepaid, PrepaidAbroad
enum ParametroRateioFormula: todos, peso, distancia, porNotaFiscal, ValorMercadoria, porCTe, porValorCTe,
    MetroCubico, porFracionadaTonelada, porFracionadaMetroCubico, PesoLiquido, Volume
enum RegimeTributario: NaoInformado, SimplesNacional, LucroReal, LucroPresumido
enum ResponsavelSeguro: Transportador, Embarcador
enum RetornoSolicitacaoCancelamento: Cancelada, EmCancelamento, CancelamentoRejeitado, AguardandoAprovacao
enum SeguradoraAverbacao: NaoDefinido, ATM, Bradesco, PortoSeguro, ELT, Senig
enum SituacaoAlteracaoPedido: AguardandoAprovacao, AguardandoAprovacaoTransportador, Aprovada, Reprovada
enum SituacaoAverbacaoFechamento: Todas, EmAberto, EmFechamento, Finalizada
enum SituacaoCTeSefaz: Autorizada, Cancelada, Denegada, Rejeitada, Pendente, Enviada, Inutilizada, EmDigitacao,
    EmCancelamento, EmInutilizacao, Anulado, AguardandoAssinatura, AguardandoAssinaturaCancelamento,
    AguardandoAssinaturaInutilizacao, AguardandoEmissaoEmail, AguardandoNFSe, ContingenciaFSDA,
    AnuladoGerencialmente
enum SituacaoCancelamentoCarga: AgConfirmacao, EmCancelamento, Cancelada, RejeicaoCancelamento, Anulada,
    Reprovada, AgCancelamentoMDFe, AgCancelamentoAverbacaoMDFe, AgCancelamentoCTe, AgCancelamentoAverbacaoCTe,
    AgIntegracao, FinalizandoCancelamento, AgAprovacaoSolicitacao, SolicitacaoReprovada
enum SituacaoCanhoto: Todas, Pendente, Justificado, RecebidoFisicamente, Extraviado, EntregueMotorista,
    EnviadoCliente, RecebidoCliente, Cancelado
enum SituacaoCarga: NaLogistica, Nova, CalculoFrete, AgTransportador, AgNFe, PendeciaDocumentos,
    AgImpressaoDocumentos, ProntoTransporte, EmTransporte, LiberadoPagamento, Encerrada, Cancelada,
    AgIntegracao, EmTransbordo, Anulada, Todas, PermiteCTeManual
enum SituacaoDigitalizacaoCanhoto: Todas, PendenteDigitalizacao, AgAprovocao, Digitalizado,
    DigitalizacaoRejeitada, Cancelada
enum SituacaoDocumento: NaoLocalizado, Aprovado, Rejeitado, Inconsistente
enum SituacaoFatura: EmAntamento, Fechado, Cancelado, Liquidado, EmFechamento, EmCancelamento,
    SemRegraAprovacao, AguardandoAprovacao, AprovacaoRejeitada
enum SituacaoFilial: SemSitaucao, RecibidoDeMRDR, RequisitoDeCompra, PrecoPadraoEstimado, ProntoTodosUsuarios,
    IntencaoDescontinuar, EmDescontinuacao, Descontinuado, DesativadoCriadoComErro
enum SituacaoNFeSefaz: Autorizada, Cancelada, Denegada
enum SituacaoRetornoFreteRota: Todos, FreteValido, TabelaNaoEncontrada, NaoEncontrouTipoCarga,
    NaoEncontrouModeloVeicularCarga, MaisQueUmaTabelaParaRota
enum SituacaoTrackingDocumentacao: Todos, SemRegistros, TodosRegistros
enum StatusEXP: NaoDefinido, AguardandoDistrib, PEGerado, EXPCancelada, PEParcialGerado, EXPEXPParcialDistrib,
    Distrib, PVGerado
enum StatusNfe: Autorizado, Cancelado
enum StatusPedidoEmbarcador: Todos, NaoDefinido, Aberto, BloqueadoPorRegra, BloqueadoPorVerba,
    AguardandoSalesForce, Liberado, Encerrado
enum StatusTitulo: Todos, EmAberto, Atrazada, Quitada, Cancelado, EmNegociacao, Bloqueado
enum TipoArea: Raio, Poligono, Ponto
enum TipoCalculoCargaFracionada: Nenhum, Tonelada, MetroCubito
enum TipoCancelamentoCarga: Cancelamento, Anulacao
enum TipoCanhoto: Todos, NFe, Avulso, CTeSubcontratacao, CTe
enum TipoCarroceria: NaoAplicavel, Aberta, FechadaBau, Graneleira, PortaContainer, Utilitario, Sider, Todos
enum TipoCobrancaMultimodal: Nenhum, BLLongoCurso, NotaFiscalServico, CTeRodoviario, CTeMultimodal,
    CTEAquaviario
enum TipoComercial: NaoComercial, Vendedor, Gerente, Supervisor, GerenteNacional, GerenteRede, GerenteArea,
    Promotor, SupervisorDanone
enum TipoComponenteFrete: TODOS, ICMS, PEDAGIO, DESCARGA, FRETE, ADVALOREM, ISS, OUTROS, ValorKM,
    ValorKMExcedente, CLIENTE, PISCONFIS, INCONSISTENTE
enum TipoContaBanco: Nenhum, Corrente, Poupança, Salario
enum TipoDocumentoRetorno: Nenhum, PDF, XML, Todos
enum TipoEmbarcacao: Nenhum, Alvarenga, Barcaca, BarcacaPropulsada, Cargueiro, CatamaraMisto,
    CatamaraPassageiros, ChataCargueira, ChataGraneleira, ChataMista, ChataTanque, Empurrador, Estimulacao,
    FerryBoat, Flotel, Flutuante, CabreaGuindaste, LanchaMista, LanchaPassageiros, LanchaPratico,
    ManuseioDeEspias, Pesquisa, Rebocador, Suprimento, Transbordador, CargaPesada, Frigorifico, Glp, Graneleiro,
    MineroPetroleiro, MultiProposito, NavioCisterna, Passageiros, Petroleiro, PortaConteiner, TanqueQuimico,
    RoRo, Draga, Outros, Balsa, Dsv, Swath, Rov, Ahts, Ut4000, Ut750, Rsv, TanqueGlp, PatrolVessel, TanqueGnl,
    LançamentoDeLinhas, BarcoAMotor, BalsaMotorizada, Mpsv, Pesqueiro, Psv
enum TipoEmissaoCTeDocumentos: NaoInformado, EmitePorPedidoAgrupado, EmitePorNotaFiscalAgrupada,
    EmitePorNotaFiscalIndividual, EmitePorPedidoIndividual, EmitePorNotaFiscalAgrupadaEntrePedidos
enum TipoFavorecidoCIOT: Transportador, Motorista
enum TipoFilial: Filial, Matriz, Agencia
enum TipoIMO: Todos, ApenasIMO, TodosDocumentos
enum TipoInclusaoPedagioBaseCalculoICMS: UsarPadrao, SempreIncluir, NuncaIncluir
enum TipoIntegracao: NaoInformada, NaoPossuiIntegracao, Avior, FTP, Email, Avon, Natura, OpenTech, AngelLira,
    SemParar, BrasilRisk, Buonny, NOX, Carrefour, GoldenService, GPA, CIOT, BuonnyRNTRC, Ortec, APIGoogle,
    MultiEmbarcadorCIOT, Magalog, MundialRisk, DiariaMotoristaProprio, Piracanjuba, OnixSat, Trafegus, Marfrig,
    Minerva, Sascar, Logiun, InteliPost, GPAMDFe, Target, Raster, GPAEscrituracaoCTe, MultiEmbarcador,
    MagalogMDFe, Omnilink, Autotrac, UnileverFourKites, Digibee, Sighra, Telerisco, Krona, CargoX,
    BrasilRiskGestao, PH, Infolog, Ravex, SmartTracking, MagalogEscrituracao, Riachuelo, Boticario,
    MercadoLivre, Repom, MixTelematics, SaintGobain, Toledo, A52, Intercement, Adagio, PagBem, Trizy, ANTT,
    Qbit, AX, Sefaz, Positron, Ultragaz, GVSAT, Kaboo, SAD, Correios, SystemSat, Getrak, Michelin, KuehneNagel,
    Dansales, DBTrans, Emillenium, DTe, MicDta, VTEX, TelhaNorte, Vtrack, QualP, CadastrosMulti, Totvs, Gadle,
    Cobasi, A2, Pamcard, Onetrust, MarfrigOrdemEmbarque, InforDoc, Sintegra, Isis, Magalu, GSW, DPA, DPACiot,
    CTASmart, Havan, Frota162, Dexco, Spytruck, Intercab, Link, RastreamentoCSX, Traffilog, Protheus, Unilever,
    NSTech, Simonetti, Marisa, Deca
enum TipoModal: Todos, Rodoviario, Aereo, Aquaviario, Ferroviario, Dutoviario, Multimodal
enum TipoModalMDFe: Todos, Rodoviario, Aquaviario
enum TipoModeloVeicularCarga: SemModeloVeicular, Todos, Geral, Reboque, Tracao
enum TipoMotorista: Todos, Proprio, Terceiro
enum TipoNotaFiscalIntegrada: Faturamento, RemessaPallet
enum TipoOperacaoNotaFiscal: Entrada, Saida
enum TipoOutroDocumento: Declaracao, Dutoviario, Outros
enum TipoPagamentoCIOT: SemPgto, Cartao, Deposito, Transferencia
enum TipoParentesco: Nenhum, Outro, Pai, Mae, Filhos, Irmao, Avo, Neto, Tio, Sobrinho, Bisavo, Bisneto, Primo,
    Trisavo, Trineto, TioAvo, SobrinhoNeto, Esposo
enum TipoPedido: Entrega, Coleta, Reentrega
enum TipoProbe: NaoDefinido, Probe, Termografo
enum TipoPropostaMultimodal: Nenhum, CargaFechada, CargaFracionada, Feeder, VAS, TakePayFeeder,
    TAkePayCabotagem, NoShowCabotagem, FaturamentoContabilidade
enum TipoPropriedadeContainer: Nenhum, Proprio, Soc
enum TipoPropriedadeVeiculo: Proprio, Terceiros
enum TipoRodado: NaoAplicavel, Truck, Toco, CavaloMecanico, VAN, Utilitario, Outros
enum TipoServicoCarga: Normal, SubContratada, NormalESubContratada, Redespacho, RedespachoIntermediario,
    SVMProprio, SVMTerceiro, Feeder, NaoInformado
enum TipoServicoMultimodal: Nenhum, Normal, Subcontratacao, RedespachoIntermediario,
    VinculadoMultimodalTerceiro, VinculadoMultimodalProprio, Redespacho
enum TipoTipoSubareaCliente: Portaria, Patio, Estacionamento, Balanca, Carregamento, Descarregamento
enum TipoTrackingDocumentacao: Todos, Cabotagem, Feeder
enum TipoTrafego: Proprio, Mutuo, Rodoferroviario, Rodoviario
enum TipoUltimoPontoRoteirizacao: Todos, Retornando, AteOrigem, PontoMaisDistante
enum TipoVeiculo: Tracao, Reboque
enum UnidadeDeMedidaCTeAereo: Quilograma, QuilogramaBruto, Litros, TI, Unidades
enum UsoMaterial: Revenda, ContinuacaoProcessamento, Consumo, Imobilizado
enum Vazio: Todos, Ida, Volta
array ArrayOfDiaSemana

ns Dominio.Enumeradores
enum FormaAverbacaoCTE: Definitiva, Provisoria
enum IntegradoraAverbacao: NaoDefinido, ATM, Quorum, PortoSeguro, ELT, Senig
enum OpcaoSimNao: Nao, Sim, Todos
enum StatusAverbacaoCTe: Pendente, Sucesso, Cancelado, Enviado, AgEmissao, AgCancelamento, Rejeicao, Todos
enum StatusCCe: EmDigitacao, Pendente, Enviado, Autorizado, Rejeicao
enum StatusMDFe: Todos, EmDigitacao, Pendente, Enviado, Autorizado, EmEncerramento, Encerrado, EmCancelamento,
    Cancelado, Rejeicao, EmitidoContingencia, AguardandoCompraValePedagio, EventoInclusaoMotoristaEnviado
enum TipoAmbiente: Nenhum, Producao, Homologacao
enum TipoAverbacaoCTe: Autorizacao, Cancelamento
enum TipoCTE: Todos, Normal, Complemento, Anulacao, Substituto
enum TipoCampoCCe: Texto, Inteiro, Decimal, Selecao, Data
enum TipoCompraValePedagio: Nenhum, Cartao, Tag, Cupom
enum TipoDocumentoAnulacao: NFe, CTe, CTouNF
enum TipoDocumentoAverbacao: Conhecimento, OrdemServico
enum TipoDocumentoCTe: NFe, NF, Outros
enum TipoImpressao: Retrato, Paisagem
enum TipoPagamento: Pago, A_Pagar, Outros
enum TipoPessoa: Fisica, Juridica
enum TipoPropostaFeeder: Mercosul, Alianca, HSBR, Outros
enum TipoProprietarioVeiculo: TACAgregado, TACIndependente, Outros
enum TipoRateioProdutos: Nenhum, Peso, Valor
enum TipoSeguro: Remetente, Expedidor, Recebedor, Destinatario, Emitente_CTE, Tomador_Servico
enum TipoServico: Normal, SubContratacao, Redespacho, RedIntermediario, ServVinculadoMultimodal,
    TransporteDePessoas, TransporteDeValores, ExcessoDeBagagem
enum TipoTomador: NaoInformado, Remetente, Expedidor, Recebedor, Destinatario, Intermediario, Outros
enum UnidadeMedida: M3, KG, TON, UN, LT, MMBTU, M3_ST

ns Enumerador
enum OrgaoEmissorRG: Nenhum, SSP, CNH, MMA, DIC, POF, IFP, POM, IPF, SES, MAE, MEX, SJS, SJ, SPTC, SECC, SEJUSP
)table";
}

} // namespace talmo::services::logistics
