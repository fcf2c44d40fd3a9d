<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>EstornoEstacao</name>
    <message>
        <source>Etiqueta não Encontrada !</source>
        <translation>¡Etiqueta no Encontrada!</translation>
    </message>
    <message>
        <source>Não existe pesagem desta estação para estornar nesta ordem.</source>
        <translation>No hay pesaje de esta estación para revertir en esta orden.</translation>
    </message>
    <message>
        <source>Número: %1   Peso: %2</source>
        <translation>Número: %1   Peso: %2</translation>
    </message>
    <message>
        <source>Etiqueta: %1</source>
        <translation>Etiqueta: %1</translation>
    </message>
    <message>
        <source>Deseja estornar a ultima pesagem?</source>
        <translation>¿Desea revertir el último pesaje?</translation>
    </message>
    <message>
        <source>Esta etiqueta está na gancheira </source>
        <translation>Esta etiqueta está en el gancho </translation>
    </message>
    <message>
        <source>. Serão estornadas todas as etiquetas desta gancheira.</source>
        <translation>. Se revertirán todas las etiquetas de este gancho.</translation>
    </message>
    <message>
        <source>Deseja continuar?</source>
        <translation>¿Desea continuar?</translation>
    </message>
    <message>
        <source>Etiqueta de Gancheira não encontrada nessa Pesagem !</source>
        <translation>¡Etiqueta del gancho no encontrada en este pesaje!</translation>
    </message>
</context>
<context>
    <name>EstornoRetorno</name>
    <message>
        <source>Estorno realizado com sucesso!</source>
        <translation>¡Reversión realizada con éxito!</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !</source>
        <translation>¡Número de etiqueta inexistente o no leído en la Conferencia de Faena!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Etiqueta já foi baixada no estoque!</source>
        <translation>¡Operación no permitida! ¡Esta etiqueta ya salió del stock!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!</source>
        <translation>¡Operación no permitida! ¡Esta etiqueta fue cancelada o usada en la entrada de despostada!</translation>
    </message>
</context>
<context>
    <name>RetornoMateriaPrima</name>
    <message>
        <source><byte value="xd"/>Etiqueta inválida, ou não Efetuada a Entrada na Desossa!</source>
        <translation><byte value="xd"/>¡Etiqueta inválida, o sin entrada en la despostada!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Não foi encontrada a Ordem de Produção para a Etiqueta Lida!</source>
        <translation><byte value="xd"/>¡No se encontró la Orden de Producción de la etiqueta leída!</translation>
    </message>
    <message>
        <source>Atenção! <byte value="xd"/>A Ordem de Produção </source>
        <translation>¡Atención! <byte value="xd"/>La Orden de Producción </translation>
    </message>
    <message>
        <source> Linha: </source>
        <translation> Línea: </translation>
    </message>
    <message>
        <source> Data: </source>
        <translation> Fecha: </translation>
    </message>
    <message>
        <source> , não esta ativa no Controle de Produção!</source>
        <translation> , ¡no está activa en el Control de Producción!</translation>
    </message>
    <message>
        <source>Valor Tara (</source>
        <translation>Valor Tara (</translation>
    </message>
    <message>
        <source>) não pode ser menor que zero!</source>
        <translation>) ¡no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>É necessário informar o Código de Barras!</source>
        <translation>¡Es necesario informar el Código de Barras!</translation>
    </message>
    <message>
        <source>É necessário informar o Código do Produto!</source>
        <translation>¡Es necesario informar el Código del Producto!</translation>
    </message>
    <message>
        <source>Peso Zerado(0)!<byte value="xd"/>Peso Inválido!!</source>
        <translation>¡Peso en cero (0)!<byte value="xd"/>¡¡Peso Inválido!!</translation>
    </message>
    <message>
        <source>Atenção! O Peso da Etiqueta Lida: </source>
        <translation>¡Atención! El Peso de la Etiqueta Leída: </translation>
    </message>
    <message>
        <source> é Menor que o Peso de Retorno: </source>
        <translation> es Menor que el Peso de Retorno: </translation>
    </message>
    <message>
        <source>Não foi possível gerar o número da etiqueta de retorno!</source>
        <translation>¡No fue posible generar el número de la etiqueta de retorno!</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaDetalheEstorno</name>
    <message>
        <source>Informe o Número da Etiqueta....</source>
        <translation>Informe el Número de la Etiqueta....</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Configurar</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Forma de Entrada</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Detalles de la Etiqueta</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de Producción</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de Serie</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Etiqueta não Encontrada !</source>
        <translation>¡Etiqueta no Encontrada!</translation>
    </message>
    <message>
        <source>A Etiqueta lida pertence à Gancheira </source>
        <translation>La etiqueta leída pertenece al gancho </translation>
    </message>
    <message>
        <source>Para estornar informe a etiqueta da Gancheira!</source>
        <translation>¡Para revertir informe la etiqueta del gancho!</translation>
    </message>
    <message>
        <source>Etiqueta de Gancheira não encontrada nessa Pesagem !</source>
        <translation>¡Etiqueta del gancho no encontrada en este pesaje!</translation>
    </message>
    <message>
        <source>Porta do Leitor</source>
        <translation>Puerto del Lector</translation>
    </message>
    <message>
        <source>Porta serial do leitor:</source>
        <translation>Puerto serie del lector:</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaRetorno</name>
    <message>
        <source>F10-2ª Via</source>
        <translation>F10-2ª Vía</translation>
    </message>
    <message>
        <source>Imprimir Segunda Via Etiqueta Garrão</source>
        <translation>Imprimir segunda vía de la etiqueta de garrón</translation>
    </message>
    <message>
        <source>Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de funcionário!</source>
        <translation>¡Usuario sin permiso para emitir segunda vía de etiqueta! ¡Verifique los permisos en el registro de empleados!</translation>
    </message>
    <message>
        <source>Este retorno foi estornado enquanto a segunda via era solicitada! Nenhuma etiqueta foi impressa.</source>
        <translation>¡Este retorno fue revertido mientras se solicitaba la segunda vía! No se imprimió ninguna etiqueta.</translation>
    </message>
    <message>
        <source>Pesagem Retorno de Matéria-Prima</source>
        <translation>Pesaje Retorno de Materia Prima</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Abrir Pesaje</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Inicia la lectura de pesos de la balanza</translation>
    </message>
    <message>
        <source>Ctrl+F2-&amp;E&amp;storno</source>
        <translation>Ctrl+F2-&amp;Reversión</translation>
    </message>
    <message>
        <source>Estorna última Pesagem</source>
        <translation>Revierte el último pesaje</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>&lt;F6&gt;Etiqueta:</source>
        <translation>&lt;F6&gt;Etiqueta:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Data Produção:</source>
        <translation>Fecha Producción:</translation>
    </message>
    <message>
        <source>Data Validade:</source>
        <translation>Fecha Vencimiento:</translation>
    </message>
    <message>
        <source>Peso Etiqueta:</source>
        <translation>Peso Etiqueta:</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Pesaje Desactivado</translation>
    </message>
    <message>
        <source>Aguardando Pesagem...</source>
        <translation>Esperando Pesaje...</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Pesaje Automático</translation>
    </message>
    <message>
        <source>&lt;F5&gt; - &amp;Confirma</source>
        <translation>&lt;F5&gt; - &amp;Confirma</translation>
    </message>
    <message>
        <source>Confirma Pesagem</source>
        <translation>Confirma Pesaje</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tara &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>Mensagem de Leitura</source>
        <translation>Mensaje de Lectura</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Número Caja</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Producción</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Vencimiento</translation>
    </message>
    <message>
        <source>Peso Retornado</source>
        <translation>Peso Retornado</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-&amp;Cerrar Pesaje</translation>
    </message>
    <message>
        <source>Produto não Localizado!</source>
        <translation>¡Producto no Localizado!</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:</source>
        <translation>Error en la Rutina de Pesaje Genérica. Error:</translation>
    </message>
    <message>
        <source>É Necessário abrir a pesagem! </source>
        <translation>¡Es necesario abrir el pesaje! </translation>
    </message>
    <message>
        <source>Etiqueta : </source>
        <translation>Etiqueta : </translation>
    </message>
    <message>
        <source>. Peso Liquido: </source>
        <translation>. Peso Neto: </translation>
    </message>
    <message>
        <source>, Gravada com Sucesso</source>
        <translation>, Grabada con Éxito</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não existe(m) pesagem(s) para esta operação.</source>
        <translation>¡ATENCIÓN! No existen pesajes para esta operación.</translation>
    </message>
</context>
<context>
    <name>TF_PesagemDesossaRetornoEstorno</name>
    <message>
        <source>Estorno Pesagem</source>
        <translation>Reversión Pesaje</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Forma de Entrada</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Última Pesagem</source>
        <translation>&lt;F2&gt; Último Pesaje</translation>
    </message>
    <message>
        <source>&lt;F3&gt; Etiqueta</source>
        <translation>&lt;F3&gt; Etiqueta</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Detalles de la Etiqueta</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Data Produção:</source>
        <translation>Fecha Producción:</translation>
    </message>
    <message>
        <source>Data Validade:</source>
        <translation>Fecha Vencimiento:</translation>
    </message>
    <message>
        <source>Peças Etiqueta:</source>
        <translation>Piezas Etiqueta:</translation>
    </message>
    <message>
        <source>Peso Etiqueta:</source>
        <translation>Peso Etiqueta:</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta não informada!</source>
        <translation>¡Operación no permitida! ¡Etiqueta no informada!</translation>
    </message>
</context>
<context>
    <name>EstornoEtiquetas</name>
    <message>
        <source>Estorno não permitido! Da etiqueta %1 já foi retornada matéria-prima (etiquetas de retorno: %2).</source>
        <translation>¡Reversión no permitida! Ya se devolvió materia prima de la etiqueta %1 (etiquetas de devolución: %2).</translation>
    </message>
    <message>
        <source>Estorne primeiro os retornos na Pesagem Retorno de Matéria-Prima.</source>
        <translation>Revierta primero las devoluciones en el pesaje de devolución de materia prima.</translation>
    </message>
</context>
</TS>
