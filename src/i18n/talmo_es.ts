<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>TF_RComissoesLiquidacaoNovo</name>
    <message>
        <source>Comissões por Liquidação</source>
        <translation>Comisiones por Liquidación</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Equipe de Venda</source>
        <translation>Equipo de Ventas</translation>
    </message>
    <message>
        <source>Agente de Vendas</source>
        <translation>Agente de Ventas</translation>
    </message>
    <message>
        <source>Pesquisa Pecuaristas</source>
        <translation>Buscar Ganaderos</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Aliquota (%)</source>
        <translation>Alícuota (%)</translation>
    </message>
    <message>
        <source>Opção de Impressão</source>
        <translation>Opción de Impresión</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Analítico</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Sintético</translation>
    </message>
    <message>
        <source>Agrupamento</source>
        <translation>Agrupamiento</translation>
    </message>
    <message>
        <source>Equipe e Agente de Vendas</source>
        <translation>Equipo y Agente de Ventas</translation>
    </message>
    <message>
        <source>Quebrar Página por Agente de Vendas</source>
        <translation>Salto de Página por Agente de Ventas</translation>
    </message>
    <message>
        <source>Imprimindo Comissões</source>
        <translation>Imprimiendo Comisiones</translation>
    </message>
    <message>
        <source>&amp;Lay-Out</source>
        <translation>&amp;Diseño</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Equipe de Venda não encontrada! Verifique se o código foi digitado corretamente!</source>
        <translation>¡Equipo de ventas no encontrado! ¡Verifique si el código fue digitado correctamente!</translation>
    </message>
    <message>
        <source>Agente não encontrado! Verifique se o código foi digitado corretamente!</source>
        <translation>¡Agente no encontrado! ¡Verifique si el código fue digitado correctamente!</translation>
    </message>
    <message>
        <source>A aliquota não pode ser menor que zero!</source>
        <translation>¡La alícuota no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>A Data inicial não pode ser maior que a final!</source>
        <translation>¡La fecha inicial no puede ser mayor que la final!</translation>
    </message>
    <message>
        <source>Não há dados para a Impressão do Relatório!</source>
        <translation>¡No hay datos para la impresión del informe!</translation>
    </message>
    <message>
        <source>Operação não permitida! &#xd;&#xa;É necessário informar um agente para exportar os registros.</source>
        <translation>¡Operación no permitida! &#xd;&#xa;Es necesario informar un agente para exportar los registros.</translation>
    </message>
    <message>
        <source>Deseja exportar as comissões do agente </source>
        <translation>¿Desea exportar las comisiones del agente </translation>
    </message>
    <message>
        <source> para txt? </source>
        <translation> a txt? </translation>
    </message>
    <message>
        <source>Imprimindo Comissões ....</source>
        <translation>Imprimiendo Comisiones ....</translation>
    </message>
    <message>
        <source>Imprimindo Abatimentos ....</source>
        <translation>Imprimiendo Deducciones ....</translation>
    </message>
    <message>
        <source>Não foi localizado comissões para este agente!</source>
        <translation>¡No se localizaron comisiones para este agente!</translation>
    </message>
    <message>
        <source>Arquivo gerado com sucesso!</source>
        <translation>¡Archivo generado con éxito!</translation>
    </message>
    <message>
        <source>O arquivo não foi gerado:</source>
        <translation>El archivo no fue generado:</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualizar</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Mostrar el informe en pantalla</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar correo electrónico</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
</context>
<context>
    <name>talmo::widgets::DateEdit</name>
    <message>
        <source>Calendário (F4)</source>
        <translation>Calendario (F4)</translation>
    </message>
    <message>
        <source>Data inválida: %1
Digite o dia, o mês e o ano com 8 dígitos (ddmmaaaa), por exemplo 01112026.</source>
        <translation>Fecha inválida: %1
Escriba el día, el mes y el año con 8 dígitos (ddmmaaaa), por ejemplo 01112026.</translation>
    </message>
</context>
</TS>
