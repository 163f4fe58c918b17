<?xml version="1.0" encoding="UTF-8"?>
<!-- Copies the module without the engine's annotations; the result starts
     with a declaration, a document type and a comment naming the root. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" doctype-system="dmodule.dtd"/>
  <xsl:template match="/">
    <xsl:comment> &lt;dmodule &gt; is the root </xsl:comment>
    <xsl:apply-templates select="*"/>
  </xsl:template>
  <xsl:template match="vxinfo|@vxid"/>
  <xsl:template match="@*|node()">
    <xsl:copy><xsl:apply-templates select="@*|node()"/></xsl:copy>
  </xsl:template>
</xsl:stylesheet>
