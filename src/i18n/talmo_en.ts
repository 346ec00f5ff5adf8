<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>TF_RComissoesLiquidacaoNovo</name>
    <message>
        <source>Comissões por Liquidação</source>
        <translation>Commissions by Settlement</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Equipe de Venda</source>
        <translation>Sales Team</translation>
    </message>
    <message>
        <source>Agente de Vendas</source>
        <translation>Sales Agent</translation>
    </message>
    <message>
        <source>Pesquisa Pecuaristas</source>
        <translation>Search Cattle Ranchers</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Aliquota (%)</source>
        <translation>Rate (%)</translation>
    </message>
    <message>
        <source>Opção de Impressão</source>
        <translation>Print Option</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Detailed</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>Agrupamento</source>
        <translation>Grouping</translation>
    </message>
    <message>
        <source>Equipe e Agente de Vendas</source>
        <translation>Sales Team and Agent</translation>
    </message>
    <message>
        <source>Quebrar Página por Agente de Vendas</source>
        <translation>Page Break per Sales Agent</translation>
    </message>
    <message>
        <source>Imprimindo Comissões</source>
        <translation>Printing Commissions</translation>
    </message>
    <message>
        <source>&amp;Lay-Out</source>
        <translation>&amp;Layout</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Equipe de Venda não encontrada! Verifique se o código foi digitado corretamente!</source>
        <translation>Sales team not found! Check that the code was typed correctly!</translation>
    </message>
    <message>
        <source>Agente não encontrado! Verifique se o código foi digitado corretamente!</source>
        <translation>Agent not found! Check that the code was typed correctly!</translation>
    </message>
    <message>
        <source>A aliquota não pode ser menor que zero!</source>
        <translation>The rate cannot be less than zero!</translation>
    </message>
    <message>
        <source>A Data inicial não pode ser maior que a final!</source>
        <translation>The start date cannot be later than the end date!</translation>
    </message>
    <message>
        <source>Não há dados para a Impressão do Relatório!</source>
        <translation>There is no data to print the report!</translation>
    </message>
    <message>
        <source>Operação não permitida! &#xd;&#xa;É necessário informar um agente para exportar os registros.</source>
        <translation>Operation not allowed! &#xd;&#xa;An agent must be given to export the records.</translation>
    </message>
    <message>
        <source>Deseja exportar as comissões do agente </source>
        <translation>Export the commissions of agent </translation>
    </message>
    <message>
        <source> para txt? </source>
        <translation> to txt? </translation>
    </message>
    <message>
        <source>Imprimindo Comissões ....</source>
        <translation>Printing Commissions ....</translation>
    </message>
    <message>
        <source>Imprimindo Abatimentos ....</source>
        <translation>Printing Deductions ....</translation>
    </message>
    <message>
        <source>Não foi localizado comissões para este agente!</source>
        <translation>No commissions were found for this agent!</translation>
    </message>
    <message>
        <source>Arquivo gerado com sucesso!</source>
        <translation>File written successfully!</translation>
    </message>
    <message>
        <source>O arquivo não foi gerado:</source>
        <translation>The file was not written:</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Show the report on screen</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send e-mail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Posting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Issued:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>talmo::widgets::DateEdit</name>
    <message>
        <source>Calendário (F4)</source>
        <translation>Calendar (F4)</translation>
    </message>
    <message>
        <source>Data inválida: %1
Digite o dia, o mês e o ano com 8 dígitos (ddmmaaaa), por exemplo 01112026.</source>
        <translation>Invalid date: %1
Type the day, the month and the year as 8 digits (ddmmyyyy), for example 01112026.</translation>
    </message>
</context>
</TS>
