<?xml version="1.0" encoding="UTF-8"?>
<!-- The module's code with the model identification description. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:param name="VXParamMIDescr" select="'unset'"/>
  <xsl:output method="xml" encoding="UTF-8"/>
  <xsl:template match="/">
    <pdf mi="{$VXParamMIDescr}" root="{local-name(*)}"/>
  </xsl:template>
</xsl:stylesheet>
