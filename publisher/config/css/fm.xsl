<?xml version="1.0" encoding="UTF-8"?>
<!-- The FrameMaker structure of a module: its title and its paragraphs. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8"/>
  <xsl:template match="/">
    <Module>
      <Title><xsl:value-of select="//dmTitle/techName"/> - <xsl:value-of select="//dmTitle/infoName"/></Title>
      <xsl:for-each select="//para"><Para><xsl:value-of select="."/></Para></xsl:for-each>
      <xsl:for-each select="//graphic"><Graphic file="{@infoEntityIdent}"/></xsl:for-each>
    </Module>
  </xsl:template>
</xsl:stylesheet>
