<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>Etiquetas</name>
    <message>
        <source>Parâmetro (</source>
        <translation>Parameter (</translation>
    </message>
    <message>
        <source>) informado no SQL do Layout de Etiqueta (</source>
        <translation>) given in the SQL of Label Layout (</translation>
    </message>
    <message>
        <source>) não previsto na Rotina de Impressão</source>
        <translation>) not provided by the Printing Routine</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro </source>
        <translation>Attention Problems with parameter </translation>
    </message>
    <message>
        <source> com valor </source>
        <translation> with value </translation>
    </message>
    <message>
        <source> e tipo de dados </source>
        <translation> and data type </translation>
    </message>
    <message>
        <source>Layout Etiqueta (</source>
        <translation>Label Layout (</translation>
    </message>
    <message>
        <source>) não localizado. Por favor verifique.</source>
        <translation>) not found. Please check.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (</source>
        <translation>The SQL Command field of Label Layout (</translation>
    </message>
    <message>
        <source>) está vazio. Por favor verifique.</source>
        <translation>) is empty. Please check.</translation>
    </message>
    <message>
        <source>O campo Código ZPL 203 dpi do Layout Etiqueta (</source>
        <translation>The ZPL Code 203 dpi field of Label Layout (</translation>
    </message>
    <message>
        <source>O campo Código ZPL 300 dpi do Layout Etiqueta (</source>
        <translation>The ZPL Code 300 dpi field of Label Layout (</translation>
    </message>
    <message>
        <source>O campo Código ZPL 600 dpi do Layout Etiqueta (</source>
        <translation>The ZPL Code 600 dpi field of Label Layout (</translation>
    </message>
    <message>
        <source>Resolução de impressora (</source>
        <translation>Printer resolution (</translation>
    </message>
    <message>
        <source>) inválida para o Layout Etiqueta (</source>
        <translation>) not valid for Label Layout (</translation>
    </message>
    <message>
        <source>). Por favor verifique.</source>
        <translation>). Please check.</translation>
    </message>
    <message>
        <source>Campo &apos;</source>
        <translation>Field &apos;</translation>
    </message>
    <message>
        <source>&apos; não encontrado.</source>
        <translation>&apos; not found.</translation>
    </message>
    <message>
        <source>O Layout Informado(</source>
        <translation>The Given Layout(</translation>
    </message>
    <message>
        <source>) encontra-se inativo! Por favor, verifique!</source>
        <translation>) is inactive! Please check!</translation>
    </message>
    <message>
        <source>Etiqueta não impressa, faça a pesagem novamente.Layout (</source>
        <translation>Label not printed, weigh again.Layout (</translation>
    </message>
    <message>
        <source>) ! Parametros: </source>
        <translation>) ! Parameters: </translation>
    </message>
    <message>
        <source>Total parametros: </source>
        <translation>Total parameters: </translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !<byte value="xd"/></source>
        <translation>Error Printing Label. Check the Printing Lay-Out !<byte value="xd"/></translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!</source>
        <translation>The Label Layout must be set in the Slaughter Destination register!!!</translation>
    </message>
    <message>
        <source>O Layout (</source>
        <translation>The Layout (</translation>
    </message>
    <message>
        <source>) encontra-se inativo! Por favor, verifique! </source>
        <translation>) is inactive! Please check! </translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!</source>
        <translation>The Label Layout must be set in the Production Line register!!!</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta </source>
        <translation>Problems opening the connection to port </translation>
    </message>
    <message>
        <source> da impressora !</source>
        <translation> of the printer !</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão &quot;</source>
        <translation>Problems accessing the print file &quot;</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão &quot;</source>
        <translation>Problems reading the print file &quot;</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta </source>
        <translation>Problems opening port </translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>Problems sending data to the printer !</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>Problems closing the connection to the printer !</translation>
    </message>
    <message>
        <source>Impressora Padrão não localizada !<byte value="xd"/>Caso não exista impressora Padrão Instale uma ou use impressão diretamente para porta da Impressora selecionando por exemplo a porta &quot;LPT1&quot;!</source>
        <translation>Default Printer not found !<byte value="xd"/>If there is no Default printer, install one or print directly to the Printer port, selecting for example the port &quot;LPT1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao adicionar a impressão na fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; </source>
        <translation>Problems adding the print to the Print queue!<byte value="xd"/><byte value="xd"/>Technical Error Code =&gt; </translation>
    </message>
    <message>
        <source>Problemas ao transferir dados da impressão para fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; </source>
        <translation>Problems transferring print data to the Print queue!<byte value="xd"/><byte value="xd"/>Technical Error Code =&gt; </translation>
    </message>
    <message>
        <source>Problemas ao escalonar impressão na fila de Impressão!<byte value="xd"/><byte value="xd"/>Código Técnico do Erro =&gt; </source>
        <translation>Problems scheduling the print in the Print queue!<byte value="xd"/><byte value="xd"/>Technical Error Code =&gt; </translation>
    </message>
    <message>
        <source>O arquivo de impressão &quot;</source>
        <translation>The print file &quot;</translation>
    </message>
    <message>
        <source>&quot; já existe!</source>
        <translation>&quot; already exists!</translation>
    </message>
    <message>
        <source>Problemas ao criar o arquivo de impressão &quot;</source>
        <translation>Problems creating the print file &quot;</translation>
    </message>
    <message>
        <source>Problemas ao gravar o arquivo de impressão &quot;</source>
        <translation>Problems writing the print file &quot;</translation>
    </message>
    <message>
        <source>Não foi possível preparar a pasta privada dos arquivos de impressão.</source>
        <translation>The private print-file folder could not be prepared.</translation>
    </message>
    <message>
        <source>A etiqueta do Layout Etiqueta (</source>
        <translation>The label of Label Layout (</translation>
    </message>
    <message>
        <source>) passa do tamanho máximo de </source>
        <translation>) exceeds the maximum size of </translation>
    </message>
    <message>
        <source> caracteres ao substituir os campos. Por favor verifique.</source>
        <translation> characters when its fields are replaced. Please check.</translation>
    </message>
</context>
</TS>
