<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>EstornoEstacao</name>
    <message>
        <source>Etiqueta não Encontrada !</source>
        <translation>Label not Found!</translation>
    </message>
    <message>
        <source>Não existe pesagem desta estação para estornar nesta ordem.</source>
        <translation>There is no weighing of this station to reverse in this order.</translation>
    </message>
    <message>
        <source>Número: %1   Peso: %2</source>
        <translation>Number: %1   Weight: %2</translation>
    </message>
    <message>
        <source>Etiqueta: %1</source>
        <translation>Label: %1</translation>
    </message>
    <message>
        <source>Deseja estornar a ultima pesagem?</source>
        <translation>Reverse the last weighing?</translation>
    </message>
    <message>
        <source>Esta etiqueta está na gancheira </source>
        <translation>This label is on hook rack </translation>
    </message>
    <message>
        <source>. Serão estornadas todas as etiquetas desta gancheira.</source>
        <translation>. Every label of this hook rack will be reversed.</translation>
    </message>
    <message>
        <source>Deseja continuar?</source>
        <translation>Continue?</translation>
    </message>
    <message>
        <source>Etiqueta de Gancheira não encontrada nessa Pesagem !</source>
        <translation>Hook rack label not found in this weighing!</translation>
    </message>
</context>
<context>
    <name>EstornoRetorno</name>
    <message>
        <source>Estorno realizado com sucesso!</source>
        <translation>Reversal done!</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !</source>
        <translation>Label number does not exist or was not read at the slaughter check!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Etiqueta já foi baixada no estoque!</source>
        <translation>Operation not allowed! This label has already left stock!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!</source>
        <translation>Operation not allowed! This label was cancelled or used at the deboning entry!</translation>
    </message>
</context>
<context>
    <name>RetornoMateriaPrima</name>
    <message>
        <source><byte value="xd"/>Etiqueta inválida, ou não Efetuada a Entrada na Desossa!</source>
        <translation><byte value="xd"/>Invalid label, or it did not enter deboning!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Não foi encontrada a Ordem de Produção para a Etiqueta Lida!</source>
        <translation><byte value="xd"/>No production order found for the label read!</translation>
    </message>
    <message>
        <source>Atenção! <byte value="xd"/>A Ordem de Produção </source>
        <translation>Attention! <byte value="xd"/>Production order </translation>
    </message>
    <message>
        <source> Linha: </source>
        <translation> Line: </translation>
    </message>
    <message>
        <source> Data: </source>
        <translation> Date: </translation>
    </message>
    <message>
        <source> , não esta ativa no Controle de Produção!</source>
        <translation> , is not active in production control!</translation>
    </message>
    <message>
        <source>Valor Tara (</source>
        <translation>Tare value (</translation>
    </message>
    <message>
        <source>) não pode ser menor que zero!</source>
        <translation>) cannot be below zero!</translation>
    </message>
    <message>
        <source>É necessário informar o Código de Barras!</source>
        <translation>The barcode is required!</translation>
    </message>
    <message>
        <source>É necessário informar o Código do Produto!</source>
        <translation>The product code is required!</translation>
    </message>
    <message>
        <source>Peso Zerado(0)!<byte value="xd"/>Peso Inválido!!</source>
        <translation>Zero weight (0)!<byte value="xd"/>Invalid weight!!</translation>
    </message>
    <message>
        <source>Atenção! O Peso da Etiqueta Lida: </source>
        <translation>Attention! The weight of the label read: </translation>
    </message>
    <message>
        <source> é Menor que o Peso de Retorno: </source>
        <translation> is less than the return weight: </translation>
    </message>
    <message>
        <source>Não foi possível gerar o número da etiqueta de retorno!</source>
        <translation>The return label number could not be made!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaDetalheEstorno</name>
    <message>
        <source>Informe o Número da Etiqueta....</source>
        <translation>Enter the label number....</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Set up</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Input mode</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Label details</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production date</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net weight</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Etiqueta não Encontrada !</source>
        <translation>Label not Found!</translation>
    </message>
    <message>
        <source>A Etiqueta lida pertence à Gancheira </source>
        <translation>The label read belongs to hook rack </translation>
    </message>
    <message>
        <source>Para estornar informe a etiqueta da Gancheira!</source>
        <translation>To reverse it, read the hook rack label!</translation>
    </message>
    <message>
        <source>Etiqueta de Gancheira não encontrada nessa Pesagem !</source>
        <translation>Hook rack label not found in this weighing!</translation>
    </message>
    <message>
        <source>Porta do Leitor</source>
        <translation>Reader port</translation>
    </message>
    <message>
        <source>Porta serial do leitor:</source>
        <translation>Reader serial port:</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaRetorno</name>
    <message>
        <source>F10-2ª Via</source>
        <translation>F10-2nd copy</translation>
    </message>
    <message>
        <source>Imprimir Segunda Via Etiqueta Garrão</source>
        <translation>Print a second copy of the shank label</translation>
    </message>
    <message>
        <source>Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de funcionário!</source>
        <translation>User not allowed to print second copies of labels! Check the permissions in the employee record!</translation>
    </message>
    <message>
        <source>Este retorno foi estornado enquanto a segunda via era solicitada! Nenhuma etiqueta foi impressa.</source>
        <translation>This return was reversed while the second copy was being requested! No label was printed.</translation>
    </message>
    <message>
        <source>Pesagem Retorno de Matéria-Prima</source>
        <translation>Raw-material return weighing</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Open weighing</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Starts reading weights from the scale</translation>
    </message>
    <message>
        <source>Ctrl+F2-&amp;E&amp;storno</source>
        <translation>Ctrl+F2-&amp;Reversal</translation>
    </message>
    <message>
        <source>Estorna última Pesagem</source>
        <translation>Reverses the last weighing</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>&lt;F6&gt;Etiqueta:</source>
        <translation>&lt;F6&gt;Label:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Data Produção:</source>
        <translation>Production date:</translation>
    </message>
    <message>
        <source>Data Validade:</source>
        <translation>Expiry date:</translation>
    </message>
    <message>
        <source>Peso Etiqueta:</source>
        <translation>Label weight:</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Weighing off</translation>
    </message>
    <message>
        <source>Aguardando Pesagem...</source>
        <translation>Waiting for weighing...</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Automatic weighing</translation>
    </message>
    <message>
        <source>&lt;F5&gt; - &amp;Confirma</source>
        <translation>&lt;F5&gt; - &amp;Confirm</translation>
    </message>
    <message>
        <source>Confirma Pesagem</source>
        <translation>Confirms the weighing</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tare &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>Mensagem de Leitura</source>
        <translation>Reading message</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Box number</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>Peso Retornado</source>
        <translation>Weight returned</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-&amp;Close weighing</translation>
    </message>
    <message>
        <source>Produto não Localizado!</source>
        <translation>Product not found!</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error in the generic weighing routine. Error:</translation>
    </message>
    <message>
        <source>É Necessário abrir a pesagem! </source>
        <translation>The weighing must be opened! </translation>
    </message>
    <message>
        <source>Etiqueta : </source>
        <translation>Label : </translation>
    </message>
    <message>
        <source>. Peso Liquido: </source>
        <translation>. Net weight: </translation>
    </message>
    <message>
        <source>, Gravada com Sucesso</source>
        <translation>, recorded</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe(m) pesagem(s) para esta operação.</source>
        <translation>ATTENTION! There are no weighings for this operation.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaRetornoEstorno</name>
    <message>
        <source>Estorno Pesagem</source>
        <translation>Weighing reversal</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancel</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Input mode</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Última Pesagem</source>
        <translation>&lt;F2&gt; Last weighing</translation>
    </message>
    <message>
        <source>&lt;F3&gt; Etiqueta</source>
        <translation>&lt;F3&gt; Label</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Label details</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Data Produção:</source>
        <translation>Production date:</translation>
    </message>
    <message>
        <source>Data Validade:</source>
        <translation>Expiry date:</translation>
    </message>
    <message>
        <source>Peças Etiqueta:</source>
        <translation>Label pieces:</translation>
    </message>
    <message>
        <source>Peso Etiqueta:</source>
        <translation>Label weight:</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta não informada!</source>
        <translation>Operation not allowed! No label given!</translation>
    </message>
</context>
<context>
    <name>EstornoEtiquetas</name>
    <message>
        <source>Estorno não permitido! Da etiqueta %1 já foi retornada matéria-prima (etiquetas de retorno: %2).</source>
        <translation>Reversal not allowed! Raw material was already returned from label %1 (return labels: %2).</translation>
    </message>
    <message>
        <source>Estorne primeiro os retornos na Pesagem Retorno de Matéria-Prima.</source>
        <translation>Reverse the returns first in the raw-material return weighing.</translation>
    </message>
</context>
</TS>
